# make run   builds and starts a program (PROGRAM=kehrwelt|sonnbahn, ARGS="...")
# make test  builds and runs every test
# make test-sanitize  the same under ASan and UBSan
# make bench builds the benchmarks (build/bench/bin/*_bench)
# make fuzz  fuzzes the script parser for FUZZ_SECONDS (60) with clang's libFuzzer
# make install  installs into PREFIX (default /usr/local; DESTDIR=... stages it)
# make package  builds the Debian package build/package/weltbilder_VERSION_ARCH.deb
PROGRAM ?= kehrwelt
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test test-sanitize bench fuzz install package clean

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

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@echo "Benchmarks in build/bench/bin/"

# New inputs the fuzzer finds go into build/fuzz/corpus; the examples and
# tests/fuzz/seeds start it off.
fuzz: deps
	@command -v clang++ >/dev/null 2>&1 || { echo "make fuzz needs clang's libFuzzer: sudo apt-get install -y clang"; exit 2; }
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target script_fuzz
	@mkdir -p build/fuzz/corpus
	@./build/fuzz/bin/script_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=16384 -dict=tests/fuzz/script.dict \
	  -print_final_stats=1 build/fuzz/corpus examples tests/fuzz/seeds

install: deps
	@cmake --preset default -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@cmake --install build/default

# The package is built with Debian's own compiler and linker flags,
# hardening included, as a package built by Debian's tools would be.
deb_flags = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	@cmake --preset package -DCMAKE_CXX_FLAGS="$$($(deb_flags) CPPFLAGS) $$($(deb_flags) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(deb_flags) LDFLAGS)" >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cpack --preset package

clean:
	rm -rf build
