# make run   builds and starts a program (PROGRAM=kehrwelt|sonnbahn, ARGS="...")
# make test  builds and runs every test
# make test-sanitize  the same under ASan and UBSan
# make soak  runs sonnbahn for ten million steps and checks places and memory
# make bench builds the benchmarks (build/bench/bin/*_bench)
# make fuzz  fuzzes the script parser for FUZZ_SECONDS (60) with clang's libFuzzer, then
#            the recorder's lines read back for SCENE_FUZZ_SECONDS (60)
# make install  installs into PREFIX (default /usr/local; DESTDIR=... stages it)
# make package  builds the Debian package build/package/weltbilder_VERSION_ARCH.deb
# make web   builds both programs as web pages into build/web, the site alone
#            (Emscripten; its build files go to build/emscripten)
PROGRAM ?= kehrwelt
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
SCENE_FUZZ_SECONDS ?= 60

.PHONY: all deps build run test test-sanitize soak bench fuzz web install package clean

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

soak: build
	@./build/default/bin/sonnbahn_soak

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@echo "Benchmarks in build/bench/bin/"

# New inputs the fuzzer finds go into build/fuzz/corpus; the example scripts
# and tests/fuzz/seeds start it off. The scene fuzzer keeps its own corpus.
comma := ,
example_scripts := $(subst $() ,$(comma),$(wildcard examples/*.script))
fuzz: deps
	@command -v clang++ >/dev/null 2>&1 || { echo "make fuzz needs clang's libFuzzer: sudo apt-get install -y clang"; exit 2; }
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target script_fuzz scene_fuzz
	@mkdir -p build/fuzz/corpus build/fuzz/scene-corpus
	@./build/fuzz/bin/script_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=16384 -dict=tests/fuzz/script.dict \
	  -seed_inputs=$(example_scripts) -print_final_stats=1 build/fuzz/corpus tests/fuzz/seeds
	@./build/fuzz/bin/scene_fuzz -max_total_time=$(SCENE_FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
	  build/fuzz/scene-corpus

# The font and icon converters run on this machine, so they come from the
# default build. A build/web that still holds an earlier web build's own
# files (it was the build folder once) is cleared, so the site is the site.
web:
	@./tools/install-deps build web
	@if [ -f build/web/CMakeCache.txt ]; then rm -rf build/web; fi
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target fontconv iconconv -j $(JOBS)
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@echo "The site is build/web/: open build/web/index.html, or copy the folder as it is"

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
