# Two commands do everything on a fresh Debian 12: `make run` and `make test`.
BUILD     ?= build
SAN_BUILD ?= build-sanitize
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

BUILD_PKGS := cmake g++ make pkg-config libwxgtk3.2-dev libzint-dev \
              libgtest-dev libbenchmark-dev fonts-wqy-microhei
# What a run without a display needs to show the job on a virtual one.
HEADLESS_PKGS := xvfb xauth xdotool zbar-tools imagemagick openbox
TEST_PKGS := $(HEADLESS_PKGS) libzbar-dev libzxing-dev

.PHONY: all deps deps-headless deps-test build run test sanitize bench lint clean

all: build

# install-missing PACKAGES: apt-get update once, then install what is missing.
define install-missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; \
	  elif command -v sudo >/dev/null 2>&1; then sudo="sudo"; \
	  else echo "kv25time: missing Debian packages:$$missing; run 'make deps' as root or install sudo."; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing >/dev/null || \
	  { echo "kv25time: could not install$$missing"; exit 1; }; \
	fi
endef

deps:
	$(call install-missing,$(BUILD_PKGS))

deps-headless: deps
	$(call install-missing,$(HEADLESS_PKGS))

deps-test: deps
	$(call install-missing,$(TEST_PKGS))

# The tests need packages of their own; only `make test` asks for them.
KV25_TESTS ?= OFF
test: KV25_TESTS = ON

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV25_BUILD_TESTS=$(KV25_TESTS)
	cmake --build $(BUILD) -j $(JOBS)

# With a display the window opens; without one the job runs on a virtual
# display and is shown end to end.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/kv25time; \
	else \
	  $(MAKE) --no-print-directory deps-headless && tests/headless_run.sh $(BUILD); \
	fi

test: deps-test build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanitize

# Every test once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# GTK and fontconfig keep caches for the life of the process, so leak
# reports would be theirs, not ours.
sanitize: deps-test
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKV25_SANITIZE=ON -DKV25_BUILD_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/kv25time_bench

LINT_DIRS := app frame barcodelib tests tests/support bench

lint: build
	clang-tidy -p $(BUILD) --quiet $(foreach d,$(LINT_DIRS),$(wildcard $(d)/*.cpp))
	cppcheck --enable=warning,style,performance,portability --library=wxwidgets \
	  --library=googletest --inline-suppr --quiet --suppress=missingIncludeSystem \
	  --suppress=unusedFunction --error-exitcode=1 -I . $(LINT_DIRS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
