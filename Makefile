# make run   builds and starts a program (PROGRAM=kehrwelt|sonnbahn, ARGS="...")
# make test  builds and runs every test
# make test-sanitize  the same under ASan and UBSan
# make bench builds the benchmarks (build/bench/bin/*_bench)
# make web   builds both programs as web pages into build/web (Emscripten)
PROGRAM ?= kehrwelt
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test test-sanitize bench web clean

all: build

deps:
	@./tools/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@./build/default/bin/$(PROGRAM) $(ARGS)

test: build
	@$(MAKE) --no-print-directory web
	@ctest --preset default -j $(JOBS)

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@echo "Benchmarks in build/bench/bin/"

# The font converter runs on this machine, so it comes from the default build.
web:
	@./tools/install-deps build web
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target fontconv -j $(JOBS)
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@echo "Web pages in build/web/ (serve them, e.g. python3 -m http.server -d build/web)"

clean:
	rm -rf build
