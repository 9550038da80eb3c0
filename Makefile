# make run   builds and starts a program (PROGRAM=kehrwelt|sonnbahn, ARGS="...")
# make test  builds and runs every test
# make test-sanitize  the same under ASan and UBSan
# make soak  runs sonnbahn for ten million steps and checks places and memory
# make bench builds the benchmarks (build/bench/bin/*_bench)
PROGRAM ?= kehrwelt
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test test-sanitize soak bench clean

all: build

deps:
	@./tools/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@./build/default/bin/$(PROGRAM) $(ARGS)

test: build
	@ctest --preset default -j $(JOBS)

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

soak: build
	@./build/default/bin/sonnbahn_soak

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@echo "Benchmarks in build/bench/bin/"

clean:
	rm -rf build
