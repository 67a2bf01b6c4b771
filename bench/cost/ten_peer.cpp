// The same ten-flag program as ten_argot.cpp, on CLI11 (Debian's
// libcli11-dev, header only).
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

// Binds ten options to local variables, parses the arguments into them and prints the result as
// one line. CLI11 keeps references to these variables, so they must outlive the parse, and an
// absent option leaves its initial value in place.
int main(int argc, char** argv) {
  CLI::App app{"Fetches a page", "fetch"};
  std::string url, output = "-", name;
  int jobs = 4, timeout = 30, retries = 0, depth = 0;
  bool verbose = false, quiet = false, force = false;
  app.add_option("--url", url, "the page");
  app.add_option("-o,--output", output, "where it goes");
  app.add_option("--name", name, "the saved name");
  app.add_option("-j,--jobs", jobs, "parallel requests");
  app.add_option("--timeout", timeout, "seconds");
  app.add_option("--retries", retries, "tries after the first");
  app.add_option("--depth", depth, "links to follow");
  app.add_flag("-v,--verbose", verbose, "say more");
  app.add_flag("-q,--quiet", quiet, "say less");
  app.add_flag("-f,--force", force, "overwrite");
  // This macro returns from main with the library's exit status on --help or a parse error, so
  // nothing below runs then.
  CLI11_PARSE(app, argc, argv);
  std::cout << url << " " << output << " " << name << " " << jobs << " " << timeout << " "
            << retries << " " << depth << " " << (verbose ? "v" : "") << (quiet ? "q" : "")
            << (force ? "f" : "") << "\n";
  return 0;
}
