# Front door of the project. `make run` and `make test` set up a fresh Debian 12 machine first.
JOBS ?= $(shell nproc)
BIN := build/release/simulator/velmora

.PHONY: setup build simulator run tour test soak test-asan bench perf assets web web-serve web-test clean

setup:
	@./scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# Only the program the window needs: the tests, benchmarks and fuzzers are `make test`'s to build.
simulator: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target velmora -j $(JOBS)

# Opens the simulator window; with no display it says so and writes a headless tour instead.
run: simulator
	@./scripts/run.sh $(BIN) $(ARGS)

tour: simulator
	@./scripts/tour.sh $(BIN)

test: build
	@ctest --preset release -j $(JOBS)

# The long reliability runs: the kill loops and damaged-file table SOAK times over (each test's
# figures are printed as it ends), then each fuzz target for FUZZ_SECONDS with libFuzzer.
SOAK ?= 50
FUZZ_SECONDS ?= 60
soak: build
	@VELMORA_SOAK=$(SOAK) ctest --preset release -L reliability -j 4 --timeout 7200 -V | grep -E "^[0-9]*:? ?\[(kill loop|damaged files)\]|tests passed|Failed"
	@./scripts/fuzz.sh $(FUZZ_SECONDS)

test-asan: setup
	@cmake --preset debug-asan >/dev/null
	@cmake --build --preset debug-asan -j $(JOBS)
	@ctest --preset debug-asan -j $(JOBS)

bench: build
	@./scripts/bench.sh build/release/bench

# Frame times and memory against their aims, one table (whole-app --stats runs and benchmarks).
perf: build
	@./scripts/perf.sh build/release

# Rebuilds the committed content (quote database, fonts, icons, backgrounds) from its sources.
assets:
	@VELMORA_ASSET_TOOLS=1 ./scripts/setup.sh
	@./scripts/assets.sh

# The same app built to WebAssembly: the page in out/web/, and the simulator for Node.
web:
	@JOBS=$(JOBS) ./scripts/web_build.sh

web-serve: web
	@node tests/web/serve.mjs out/web 8080

web-test: build web
	@./scripts/web_test.sh

clean:
	rm -rf build
