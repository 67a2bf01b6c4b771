// Whole-process timer: runs a program and a reference program in alternating
// pairs and prints the median wall time of each and their ratio.
//
//   timer RUNS WARMUP -- FLOOR [ARGS...] -- PROGRAM [ARGS...]
//
// Output, one line: "<floor median ns> <program median ns> <ratio>".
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

int main(int argc, char** argv) {
  if (argc < 6 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "usage: timer RUNS WARMUP -- FLOOR [ARGS...] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  const int warmup = atoi(argv[2]);
  char** floorArgv = argv + 4;
  char** programArgv = NULL;
  for (int i = 4; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      programArgv = argv + i + 1;
      break;
    }
  }
  if (programArgv == NULL || programArgv[0] == NULL || runs < 1) {
    fprintf(stderr, "timer: missing program\n");
    return 2;
  }
  for (int i = 0; i < warmup; ++i) {
    runOnce(floorArgv);
    runOnce(programArgv);
  }
  long long* floorTimes = calloc((size_t)runs, sizeof(long long));
  long long* programTimes = calloc((size_t)runs, sizeof(long long));
  for (int i = 0; i < runs; ++i) {
    // Alternate which goes first so that neither always follows the other.
    if (i % 2 == 0) {
      floorTimes[i] = runOnce(floorArgv);
      programTimes[i] = runOnce(programArgv);
    } else {
      programTimes[i] = runOnce(programArgv);
      floorTimes[i] = runOnce(floorArgv);
    }
  }
  const long long f = median(floorTimes, runs), p = median(programTimes, runs);
  printf("%lld %lld %.2f\n", f, p, (double)p / (double)f);
  return 0;
}
