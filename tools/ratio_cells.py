"""What tools/bench-cli and tools/bench-table share: ratios shown as the
min, median and max of their spread, with a mark where the median says the
peer is faster."""
import statistics

SLOWER_MARK = "  <- above 1.0"


def spread(ratios):
    """min, median and max as three cells, with the mark for a median above 1.0."""
    if not ratios:
        return f"{'':>6} {'':>6} {'':>6}", ""
    median = statistics.median(ratios)
    cells = f"{min(ratios):>6.2f} {median:>6.2f} {max(ratios):>6.2f}"
    return cells, SLOWER_MARK if median > 1.0 else ""
