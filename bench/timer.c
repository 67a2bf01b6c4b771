// Whole-process timer: runs a reference program and one or more programs in
// rounds, one run of each a round, and prints the median wall time of each
// and its ratio to the reference's.
//
//   timer RUNS WARMUP -- FLOOR [ARGS...] -- PROGRAM [ARGS...] [-- PROGRAM [ARGS...]]...
//
// Output, one line: "<floor median ns>", then for each program
// " <program median ns> <ratio>"; with one program "<floor> <program> <ratio>".
// fork/exec and clock_gettime alone: a harness heavier than the thing it
// measures would drown a half-millisecond start-up in its own noise.
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static long long now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One run with stdin, stdout and stderr on /dev/null; the time from before
// the fork to after the wait.
static long long runOnce(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const long long start = now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(2);
  }
  int status;
  while (waitpid(pid, &status, 0) < 0) {
  }
  const long long elapsed = now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return elapsed;
}

static int compare(const void* a, const void* b) {
  const long long x = *(const long long*)a, y = *(const long long*)b;
  return (x > y) - (x < y);
}

static long long median(long long* v, int n) {
  qsort(v, (size_t)n, sizeof *v, compare);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

enum { kMostPrograms = 8 };

int main(int argc, char** argv) {
  if (argc < 6 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "usage: timer RUNS WARMUP -- FLOOR [ARGS...] -- PROGRAM [ARGS...]...\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  const int warmup = atoi(argv[2]);
  // The reference first, then the programs: each an argv cut out of ours at a "--".
  char** programs[kMostPrograms + 1];
  int count = 0;
  programs[count++] = argv + 4;
  for (int i = 4; i < argc; ++i) {
    // A "--" that ends the list is the last program's own word
    // ("__complete c010000 --"), not the start of another program.
    if (strcmp(argv[i], "--") == 0 && i + 1 < argc) {
      if (count == kMostPrograms + 1) {
        fprintf(stderr, "timer: at most %d programs\n", kMostPrograms);
        return 2;
      }
      argv[i] = NULL;
      programs[count++] = argv + i + 1;
    }
  }
  if (count < 2 || runs < 1) {
    fprintf(stderr, "timer: missing program\n");
    return 2;
  }
  for (int p = 0; p < count; ++p) {
    if (programs[p][0] == NULL) {
      fprintf(stderr, "timer: missing program\n");
      return 2;
    }
  }
  for (int i = 0; i < warmup; ++i) {
    for (int p = 0; p < count; ++p) runOnce(programs[p]);
  }
  long long* times[kMostPrograms + 1];
  for (int p = 0; p < count; ++p) times[p] = calloc((size_t)runs, sizeof(long long));
  for (int i = 0; i < runs; ++i) {
    // Each round starts with another program, so that none always follows
    // the same one (with two: alternating pairs).
    for (int k = 0; k < count; ++k) {
      const int p = (i + k) % count;
      times[p][i] = runOnce(programs[p]);
    }
  }
  const long long f = median(times[0], runs);
  printf("%lld", f);
  for (int p = 1; p < count; ++p) {
    const long long m = median(times[p], runs);
    printf(" %lld %.2f", m, (double)m / (double)f);
  }
  printf("\n");
  return 0;
}
