# Thin wrapper over CMake: `make test` and `make run` set up what is missing first.
.PHONY: all deps host win32 test run screenshot bench bench-cli size fuzz clean

all: host win32

deps:
	@tools/install-deps

host: deps
	@cmake --preset host >/dev/null
	@cmake --build --preset host

win32: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32

# A short fuzzing run is part of every test run, so that a regression shows,
# and so is varnock.exe's size budget.
test: host win32
	@tools/size-report build/win32/win/varnock.exe
	@tools/run-tests
	@FUZZ_SECONDS=60 tools/run-fuzz

# varnock.exe under Wine on your display; without one, make screenshot.
run: win32
	@tools/run-varnock

# varnock.exe under Xvfb with a sample text, saved as docs/screenshot.png.
screenshot: win32
	@tools/screenshot

# Speed of every operation beside OpenSSL and zlib in one Google Benchmark
# run (ten repetitions in random order, CPU time: see bench/main.cpp), the
# processor paths and the portable code alike; then the 32-bit Windows
# build's own timing loop under Wine, alternating with the host's.
bench: host win32
	@echo "varnock-bench: a few minutes; its own output goes to build/bench.txt"
	@build/host/varnock-bench --benchmark_out=build/bench.json --benchmark_out_format=json \
	  >build/bench.txt
	@echo "varnock-timing: the host build and the Windows build under Wine, alternately"
	@tools/bench-win32
	@echo
	@tools/bench-table build/bench.json build/bench-timing

# varnock-cli hash on a 256 MiB file beside coreutils, openssl dgst and
# rhash; start-up time and peak memory.
bench-cli: host
	@tools/bench-cli

size: win32
	@tools/size-report build/win32/win/varnock.exe

FUZZ_SECONDS ?= 300
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tools/run-fuzz

clean:
	rm -rf build
