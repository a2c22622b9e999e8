# Two commands do everything on a fresh Debian 12: `make run` and `make test`.
# Each target installs the Debian packages it needs first, all in one go.
BUILD         ?= build
SAN_BUILD     ?= build-sanitize
FUZZ_BUILD    ?= build-fuzz
BENCH_BUILD   ?= build-bench
LINT_BUILD    ?= build-lint
WINDOWS_BUILD ?= build-windows
WINDOWS_TEST_BUILD ?= build-windows-tests
PACKAGE_BUILD ?= build-package
# The cross-built wxMSW and Zint, kept between runs (cmake/windows/build-deps.sh).
WINDOWS_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/kv25time
# The one version, from CMake's project().
VERSION       := $(shell awk '/^project.kv25time VERSION / { print $$3 }' CMakeLists.txt)
WINDOWS_ZIP   := dist/kv25time-$(VERSION)-windows-x64.zip
JOBS          ?= $(shell nproc 2>/dev/null || echo 2)
# How long `make test` fuzzes each target, and how long `make fuzz` does.
FUZZ_TEST_SECONDS ?= 30
FUZZ_SECONDS      ?= 600

# --- Debian packages, by what needs them.
# GTK draws its theme's check marks and arrows from SVG files.
BUILD_PKGS    := cmake g++ make pkg-config libwxgtk3.2-dev libgtk-3-dev libzint-dev fonts-wqy-microhei \
                 librsvg2-common
# What a run without a display needs to show the job on a virtual one.
HEADLESS_PKGS := xvfb xauth xdotool zxing-cpp-tools imagemagick openbox
RUN_PKGS      := $(BUILD_PKGS) $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(HEADLESS_PKGS))
TEST_PKGS     := $(BUILD_PKGS) $(HEADLESS_PKGS) libgtest-dev zbar-tools libzbar-dev \
                 libzxing-dev libgtk-3-dev faketime tzdata clang libclang-rt-dev \
                 dpkg-dev xz-utils locales tesseract-ocr tesseract-ocr-chi-sim x11-utils
BENCH_PKGS    := $(BUILD_PKGS) libbenchmark-dev libx11-dev xvfb xauth
LINT_PKGS     := $(TEST_PKGS) libbenchmark-dev libx11-dev clang-tidy cppcheck
# Cross-building for Windows, from Debian's source packages.
# (The i686 compiler only checks the barcode library's 32-bit record layout.)
WINDOWS_PKGS  := cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix dpkg-dev \
                 xz-utils zip
# Running the Windows program under Wine, and reading its resources.
# tesseract reads the boxes' texts off the screen, to see them drawn.
WINE_PKGS     := $(TEST_PKGS) $(WINDOWS_PKGS) wine wine64 fonts-wine icoutils unzip \
                 tesseract-ocr tesseract-ocr-chi-sim

.PHONY: all deps deps-run deps-test deps-bench deps-lint deps-windows deps-wine build run \
        test sanitize fuzz-build fuzz bench lint windows windows-test test-debian13 install package package-check package-test package-debian13 package-install-test deps-package deps-package-test clean

all: build

# install-missing TARGET,PACKAGES: install what is missing, with one
# apt-get update; without root or sudo, say the one command that does it.
define install-missing
	@missing=""; \
	for p in $(2); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed$$' || \
	    case " $$missing " in *" $$p "*) ;; *) missing="$$missing $$p";; esac; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; \
	  elif command -v sudo >/dev/null 2>&1; then sudo="sudo"; \
	  else echo "kv25time: 'make $(1)' needs Debian packages that are missing. As root, run:"; \
	    echo "  apt-get update && apt-get install -y --no-install-recommends$$missing"; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing >/dev/null || \
	  { echo "kv25time: could not install$$missing"; exit 1; }; \
	fi
endef

deps:
	$(call install-missing,build,$(BUILD_PKGS))
deps-run:
	$(call install-missing,run,$(RUN_PKGS))
deps-test:
	$(call install-missing,test,$(TEST_PKGS))
deps-bench:
	$(call install-missing,bench,$(BENCH_PKGS))
deps-lint:
	$(call install-missing,lint,$(LINT_PKGS))
deps-windows:
	$(call install-missing,windows,$(WINDOWS_PKGS))
deps-wine:
	$(call install-missing,windows-test,$(WINE_PKGS))

# The tests need packages of their own; only the targets that run them build them.
KV25_TESTS ?= OFF
test windows-test package-test: KV25_TESTS = ON

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV25_BUILD_TESTS=$(KV25_TESTS) \
	  -DKV25_BUILD_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

# Installs the program, its library (in a folder of its own), the desktop
# entry, the icons and the software-centre metadata, stripped; PREFIX and
# DESTDIR as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# With a display the window opens; without one the job runs on a virtual
# display and is shown end to end.
run: deps-run build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/kv25time; \
	else \
	  tests/headless_run.sh $(BUILD); \
	fi

test: deps-test build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory fuzz-build
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

# Every test once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# GTK and fontconfig keep caches for the life of the process, so leak
# reports would be theirs, not ours.
sanitize: deps-test
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKV25_SANITIZE=ON -DKV25_BUILD_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer targets, built with clang under both sanitizers.
fuzz-build: deps-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKV25_FUZZ=ON -DKV25_BUILD_TESTS=OFF -DKV25_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target check_time_string_fuzz tavrogen_fuzz bmp_read_fuzz

fuzz: fuzz-build
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Benchmarks in a Release build of their own, on a virtual display: a press
# and a tick (with the floor of a press), then the start against a bare
# frame, memory, and a minute of idle auto-sync; then what the largest
# start images cost.
bench: deps-bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DKV25_BUILD_TESTS=OFF \
	  -DKV25_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	bench/run_benchmarks.sh $(BENCH_BUILD)
	bench/startup.sh $(BENCH_BUILD)
	bench/start_image_memory.sh $(BENCH_BUILD)

LINT_DIRS := app frame image barcodelib tests tests/support tests/fuzz bench
LINT_SOURCES = $(foreach d,$(LINT_DIRS),$(wildcard $(d)/*.cpp))

# clang-tidy with every build's flags (tests, fuzz targets, benchmarks), then
# cppcheck.  cppcheck 2.17 (Debian 13) takes wxString::length(), the
# standard-library name, for the old Length() and says so about every call;
# its note on how many branches it followed is no finding either.  Each finding in our own files and headers is printed whole and
# fails the target; clang-tidy's counts of what it hid in the toolkits'
# headers are not findings and are left out.
lint: deps-lint
	CC=clang CXX=clang++ cmake -S . -B $(LINT_BUILD) -DKV25_BUILD_TESTS=ON -DKV25_FUZZ=ON \
	  -DKV25_BUILD_BENCH=ON >/dev/null
	@echo "clang-tidy on $(words $(LINT_SOURCES)) files"
	@printf '%s\n' $(LINT_SOURCES) | xargs -P $(JOBS) -I{} clang-tidy -p $(LINT_BUILD) --quiet \
	  --warnings-as-errors='*' --header-filter='^$(CURDIR)/(app|frame|image|barcodelib|tests|bench)/' \
	  {} 2>/dev/null
	cppcheck --enable=warning,style,performance,portability --library=wxwidgets \
	  --library=googletest --inline-suppr --quiet --suppress=missingIncludeSystem \
	  --suppress=unusedFunction --suppress=normalCheckLevelMaxBranches --suppress=lengthCalled \
	  --error-exitcode=1 \
	  -I . $(LINT_DIRS)

# windows-cmake BUILD_DIR,EXTRA_ARGS,DEPS_ARG: configures a Windows build
# against the cached wxMSW and Zint (and GoogleTest with DEPS_ARG=tests).
define windows-cmake
	@prefixes=$$(cmake/windows/build-deps.sh "$(WINDOWS_CACHE)" $(3)) && \
	wx_prefix=$$(echo "$$prefixes" | head -n 1) && \
	cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DKV25_WINDOWS_PREFIXES="$$(echo $$prefixes | tr ' ' ';')" \
	  -DwxWidgets_CONFIG_EXECUTABLE="$$wx_prefix/bin/wx-config" -DKV25_BUILD_BENCH=OFF $(2)
endef

# The Windows program, cross-built and packed: dist/kv25time-VERSION-windows-x64.zip.
windows: deps-windows
	$(call windows-cmake,$(WINDOWS_BUILD),-DKV25_BUILD_TESTS=OFF,)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@# The records as the 32-bit library lays them out: its static_asserts
	@# compile only for a 32-bit target.
	@zint_prefix=$$(cmake/windows/build-deps.sh "$(WINDOWS_CACHE)" | sed -n 2p) && \
	i686-w64-mingw32-g++-posix -std=c++17 -fsyntax-only -Wall -Wextra -I. \
	  -I"$$zint_prefix/include" barcodelib/tavrogen.cpp && \
	echo "32-bit record layout: the offsets hold"
	cmake/windows/package.sh $(WINDOWS_BUILD) $(WINDOWS_ZIP)

# The packed program under Wine, checked with the Linux build's test tool;
# then the unit tests that need no display, cross-built, under Wine.
windows-test: deps-wine windows build
	tests/wine/smoke_test.sh $(WINDOWS_ZIP) $(BUILD)
	$(call windows-cmake,$(WINDOWS_TEST_BUILD),-DKV25_BUILD_TESTS=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/tests/wine/run.sh,tests)
	cmake --build $(WINDOWS_TEST_BUILD) -j $(JOBS)
	@prefix="$(CURDIR)/$(WINDOWS_TEST_BUILD)/wineprefix"; \
	[ -d "$$prefix" ] || { WINEPREFIX="$$prefix" WINEDEBUG=-all wineboot -i >/dev/null 2>&1 && \
	  WINEPREFIX="$$prefix" wineserver -w; } || { echo "kv25time: wineboot failed"; exit 1; }
	KV25_TEST_WINEPREFIX="$(CURDIR)/$(WINDOWS_TEST_BUILD)/wineprefix" \
	  ctest --test-dir $(WINDOWS_TEST_BUILD) --output-on-failure -j $(JOBS)

# dist/: the .deb for this Debian release, the Windows zip and SHA256SUMS,
# the same bytes from every clone of one commit (its time stamps them all).
PACKAGE_PKGS := $(BUILD_PKGS) $(WINDOWS_PKGS) g++-mingw-w64-i686-posix dpkg-dev file
deps-package:
	$(call install-missing,package,$(PACKAGE_PKGS))
package: deps-package windows
	@epoch=$$(git log -1 --format=%ct) && export SOURCE_DATE_EPOCH=$$epoch && \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON -DKV25_BUILD_TESTS=OFF -DKV25_BUILD_BENCH=OFF >/dev/null && \
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) >/dev/null && \
	(cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null) && \
	cp $(PACKAGE_BUILD)/package/kv25time_*.deb dist/ && \
	cd dist && LC_ALL=C sha256sum kv25time_$(VERSION)*.deb kv25time-$(VERSION)-windows-x64.zip >SHA256SUMS && \
	cat SHA256SUMS

# The .deb as a user gets it: lintian, the desktop entry and the metadata
# validated, and the program it installs, unpacked, run end to end.  The
# metadata's warnings are printed, not failed on: it names no homepage, as
# the project has no public address yet (AppStream 1.0 warns of that).
PACKAGE_TEST_PKGS := $(TEST_PKGS) lintian desktop-file-utils appstream
deps-package-test:
	$(call install-missing,package-test,$(PACKAGE_TEST_PKGS))
package-test: deps-package-test package build
	@deb=$$(ls dist/kv25time_$(VERSION)*_amd64.deb) && root=$$(mktemp -d) && trap 'rm -rf "$$root"' EXIT && \
	lintian --fail-on error "$$deb" && \
	dpkg-deb -x "$$deb" "$$root" && \
	desktop-file-validate "$$root"/usr/share/applications/*.desktop && \
	{ appstreamcli validate --no-net "$$root"/usr/share/metainfo/*.metainfo.xml >"$$root.appstream" 2>&1; \
	  cat "$$root.appstream"; ! grep -q '^E:' "$$root.appstream"; } && rm -f "$$root.appstream" && \
	KV25_PROGRAM="$$root/usr/bin/kv25time" tests/headless_run.sh $(BUILD) --check && \
	echo "The .deb: lintian and the validators pass, and its program runs from where it installs."

# The .deb installed with apt as a user would (this changes the system: run
# it as root on a throwaway one, as package-debian13 does in its chroot),
# its program run end to end from /usr/bin, and apt remove leaving nothing.
package-install-test: deps-package-test package build
	@deb=$$(ls dist/kv25time_$(VERSION)*_amd64.deb | head -n 1) && \
	DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$$deb" >/dev/null && \
	files=$$(dpkg -L kv25time | while read -r f; do if [ -f "$$f" ]; then echo "$$f"; fi; done) && \
	[ -x /usr/bin/kv25time ] && [ -f /usr/share/icons/hicolor/256x256/apps/kv25time.png ] && \
	KV25_PROGRAM=/usr/bin/kv25time tests/headless_run.sh $(BUILD) --check && \
	DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kv25time >/dev/null && \
	left=$$(for f in $$files; do if [ -e "$$f" ]; then echo "$$f"; fi; done) && \
	if [ -n "$$left" ]; then echo "kv25time: apt remove left: $$left"; exit 1; fi && \
	echo "Installed with apt, run from /usr/bin, removed without a trace."

# The Debian 13 .deb, made and tested in the Debian 13 chroot, beside this
# release's in dist/, and SHA256SUMS over all.
package-debian13: package
	KV25_CHROOT_FETCH=dist cmake/debian_chroot.sh trixie package package-test package-install-test
	cd dist && LC_ALL=C sha256sum kv25time_$(VERSION)*.deb kv25time-$(VERSION)-windows-x64.zip >SHA256SUMS && \
	cat SHA256SUMS

# Two clones of the commit in two folders package the same bytes.
package-check:
	@a=$$(mktemp -d /tmp/kv25time-package-a.XXXXXX) && b=$$(mktemp -d /var/tmp/kv25time-package-bb.XXXXXX) && \
	trap 'rm -rf "$$a" "$$b"' EXIT && \
	git clone -q . "$$a/kv25time" && git clone -q . "$$b/kv25time" && \
	$(MAKE) --no-print-directory -C "$$a/kv25time" package >"$$a/log" 2>&1 || { tail -n 30 "$$a/log"; exit 1; }; \
	$(MAKE) --no-print-directory -C "$$b/kv25time" package >"$$b/log" 2>&1 || { tail -n 30 "$$b/log"; exit 1; }; \
	if cmp -s "$$a/kv25time/dist/SHA256SUMS" "$$b/kv25time/dist/SHA256SUMS"; then \
	  echo "Reproducible: two clones in two folders give the same packages:"; cat "$$a/kv25time/dist/SHA256SUMS"; \
	else \
	  echo "kv25time: two clones packaged different bytes:"; diff "$$a/kv25time/dist/SHA256SUMS" "$$b/kv25time/dist/SHA256SUMS"; exit 1; \
	fi

# In a minimal Debian 13 (as root): make test and make windows-test, then
# its .deb made, checked, installed with apt and removed; the .deb is
# copied into dist/.
test-debian13:
	KV25_CHROOT_FETCH=dist cmake/debian_chroot.sh trixie test windows-test package package-test \
	  package-install-test

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(LINT_BUILD) $(WINDOWS_BUILD) \
	  $(WINDOWS_TEST_BUILD) $(PACKAGE_BUILD) dist
