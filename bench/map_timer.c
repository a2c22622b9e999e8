/* Starts a program on the X display and measures it the way a user meets
 * it: the time until its first window is mapped, its memory once it is up
 * and, optionally, the CPU it uses while left alone.
 *
 *   map_timer [--idle SECONDS] PROGRAM [ARGS...]
 *
 * prints "START_MS PEAK_RSS_KB ANON_RSS_KB [IDLE_CPU_PERCENT]".  The display
 * must have no other clients mapping windows (no window manager). */
#define _GNU_SOURCE
#include <X11/Xlib.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static long StatusField(pid_t pid, const char* field)
{
    char path[64];
    char line[256];
    long value = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status == NULL)
        return -1;
    while (fgets(line, sizeof line, status) != NULL) {
        if (strncmp(line, field, strlen(field)) == 0 && line[strlen(field)] == ':')
            value = strtol(line + strlen(field) + 1, NULL, 10);
    }
    fclose(status);
    return value;
}

/* User and system time of the process, in clock ticks. */
static long long CpuTicks(pid_t pid)
{
    char path[64];
    char buffer[1024];
    unsigned long long user = 0;
    unsigned long long system = 0;
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* stat = fopen(path, "r");
    if (stat == NULL)
        return -1;
    const size_t n = fread(buffer, 1, sizeof buffer - 1, stat);
    fclose(stat);
    buffer[n] = '\0';
    /* Fields 14 and 15, counted after the command name in parentheses. */
    const char* p = strrchr(buffer, ')');
    if (p == NULL || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
                            &user, &system) != 2)
        return -1;
    return (long long)(user + system);
}

int main(int argc, char** argv)
{
    int first = 1;
    double idleSeconds = 0;
    if (argc > 3 && strcmp(argv[1], "--idle") == 0) {
        idleSeconds = atof(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        fprintf(stderr, "usage: map_timer [--idle SECONDS] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    double mapped = -1;
    while (mapped < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            mapped = Now();
    }
    /* Once it is up and has drawn its first frames. */
    sleep(1);
    const long peakKb = StatusField(child, "VmHWM");
    const long anonKb = StatusField(child, "RssAnon");
    printf("%.1f %ld %ld", (mapped - started) * 1000.0, peakKb, anonKb);
    if (idleSeconds > 0) {
        const long long before = CpuTicks(child);
        const double from = Now();
        usleep((useconds_t)(idleSeconds * 1e6));
        const long long after = CpuTicks(child);
        const double elapsed = Now() - from;
        printf(" %.3f", 100.0 * (double)(after - before) / sysconf(_SC_CLK_TCK) / elapsed);
    }
    printf("\n");
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    return 0;
}
