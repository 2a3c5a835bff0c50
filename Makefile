# Thin wrapper over CMake: `make test`, `make run` and `make screenshot` set
# up what is missing first; `make host` needs only CMake and a compiler.
.PHONY: all deps host host-tests host-clang host-tsan win32 test run screenshot bench bench-cli size fuzz \
        dist clean

all: host win32

deps:
	@tools/install-deps

# The library and varnock-cli (and the tests, once make test has asked for them).
host:
	@cmake --preset host >/dev/null
	@cmake --build --preset host

# The same folder with the tests and benchmarks.
host-tests: deps
	@cmake --preset host -DBUILD_TESTING=ON >/dev/null
	@cmake --build --preset host

# The same host build with clang, so that the code stays portable.
host-clang: deps
	@cmake --preset host-clang >/dev/null
	@cmake --build --preset host-clang

# varnock-cli and the unit tests with ThreadSanitizer, for the hand-overs
# between the threads that hash.
host-tsan: deps
	@cmake --preset host-tsan >/dev/null
	@cmake --build --preset host-tsan

win32: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32

# Every build and test, each stage timed (tools/test-all): varnock.exe's
# size budget, the host tests (GCC and clang, and varnock-cli's threads under
# ThreadSanitizer), the Windows tests and the robot under Wine, a short
# fuzzing run, and a second build of the release in another folder that
# must give the same bytes.
test:
	@tools/test-all

# varnock.exe under Wine on your display; without one, make screenshot. The
# display is looked for before anything is built.
run:
	@tools/run-varnock --check-display
	@$(MAKE) --no-print-directory win32
	@tools/run-varnock

# varnock.exe under Xvfb with a sample text, saved as docs/screenshot.png.
screenshot: win32
	@tools/screenshot

# Speed of every operation beside OpenSSL and zlib in one Google Benchmark
# run (ten repetitions in random order, CPU time: see bench/main.cpp), the
# processor paths and the portable code alike; then the 32-bit Windows
# build's own timing loop under Wine, alternating with the host's.
bench: host-tests win32
	@echo "varnock-bench: a few minutes; its own output goes to build/bench.txt"
	@build/host/varnock-bench --benchmark_out=build/bench.json --benchmark_out_format=json \
	  >build/bench.txt
	@echo "varnock-timing: the host build and the Windows build under Wine, alternately"
	@tools/bench-win32
	@echo
	@tools/bench-table build/bench.json build/bench-timing

# varnock-cli hash on a 256 MiB file beside coreutils, openssl dgst and
# rhash; start-up time and peak memory.
bench-cli: deps host
	@tools/bench-cli

# varnock.exe's size budget, and both programs' imports checked against
# what Windows XP has.
size: win32
	@tools/size-report build/win32/win/varnock.exe
	@tools/check-xp-imports build/win32/win/varnock.exe build/win32/cli/varnock-cli.exe

# dist/: the Windows archive (both programs, README.txt, LICENSE.txt and
# their SHA256SUMS), the Linux archive with the static varnock-cli, the
# .deb, and SHA256SUMS of those three.
dist: host win32
	@cmake --build --preset win32 --target dist
	@cmake --build --preset host --target dist
	@tools/release-sums dist

FUZZ_SECONDS ?= 300
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tools/run-fuzz

clean:
	rm -rf build
