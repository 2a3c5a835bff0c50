# Thin wrapper over CMake: `make test` and `make run` set up what is missing first.
.PHONY: all deps host win32 test run screenshot bench size fuzz clean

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

# Speed of every operation beside OpenSSL and zlib, in one run; OpenSSL is
# measured a second time restricted to its plain x86 code.
bench: host
	@build/host/varnock-bench --benchmark_out=build/bench.json --benchmark_out_format=json
	@OPENSSL_ia32cap='~0x200000000000000' build/host/varnock-bench \
	  --benchmark_filter='OpenSSL' --benchmark_out=build/bench-openssl-x86.json \
	  --benchmark_out_format=json >/dev/null
	@echo
	@tools/bench-table build/bench.json build/bench-openssl-x86.json

size: win32
	@tools/size-report build/win32/win/varnock.exe

FUZZ_SECONDS ?= 300
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tools/run-fuzz

clean:
	rm -rf build
