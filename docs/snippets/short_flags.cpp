// Flags in one statement, their handles, rules on their values, groups by
// handle and an optional value. Run here in the process, as a test would.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/testing/run.hpp>

// [tree]
using namespace std::chrono_literals;

argot::Tree tree{
    "kv", "A key-value client", [](argot::Cmd& c) {
      c.sub("put", "Store values", [](argot::Cmd& put) {
        // Every option by name; only .name is needed. The handle is the
        // flag's value (fresh in every invocation), given() and text().
        auto ttl = put.flag<std::chrono::seconds>({.name = "ttl",
                                                   .usage = "expire after this long",
                                                   .defaultValue = 1h,
                                                   .check = argot::atLeast(0s)});
        auto jobs = put.flag<unsigned>({.name = "jobs",
                                        .shorthand = 'j',
                                        .usage = "parallel writes",
                                        .defaultValue = 4,
                                        .env = "KV_JOBS",
                                        .check = argot::between(1, 64)});
        // Each item of a list is checked; completion offers the set after a comma too.
        auto roles = put.flag<std::vector<std::string>>(
            {.name = "roles",
             .usage = "who may read",
             .check = argot::oneOf({"admin", "dev"}),
             .delimiter = ','});  // "admin,dev" is two; without it, each value is one
        // Empty unless given (or set from the environment); help shows no default.
        auto owner = put.flag<std::optional<std::string>>({.name = "owner", .usage = "the owner"});
        auto json = put.flag<bool>({.name = "json", .usage = "answer in JSON"});
        auto yaml = put.flag<bool>({.name = "yaml", .usage = "answer in YAML"});
        // A deprecated stand-in still works: it keeps the groups of the flag it stands in for.
        auto pretty = put.flag<bool>(
            {.name = "pretty", .usage = "answer in JSON", .deprecated = "use --json instead"});
        put.exclusive(json, yaml);
        put.exclusive(pretty, yaml);
        put.run([=](argot::Context& x) {
          x.out("ttl=" + ttl.text() + " jobs=" + jobs.text() + (jobs.given() ? " (given)" : "") +
                " roles=" + roles.text() + " owner=" + owner->value_or("-"));
        });
      });
    }};
// [/tree]

int main() {
  const struct {
    std::vector<std::string> words;
    std::string out, err;  // standard output, the first line of standard error
  } cases[] = {
      {{"put"}, "ttl=1h0m0s jobs=4 roles=[] owner=-\n", ""},
      {{"put", "--ttl=90s", "-j", "8", "--roles", "admin,dev", "--owner", "ann"},
       "ttl=1m30s jobs=8 (given) roles=[admin,dev] owner=ann\n",
       ""},
      {{"put", "--ttl=-3s"},
       "",
       "Error: invalid argument \"-3s\" for \"--ttl\" flag: must be at least 0s"},
      {{"put", "-j", "0"},
       "",
       "Error: invalid argument \"0\" for \"-j, --jobs\" flag: must be between 1 and 64"},
      {{"put", "--roles", "admin,root"},
       "",
       "Error: invalid argument \"admin,root\" for \"--roles\" flag: must be one of admin, dev"},
      {{"put", "--json", "--yaml"}, "", "Error: flags cannot be used together: --json, --yaml"},
      {{"put", "--pretty", "--yaml"}, "", "Error: flags cannot be used together: --pretty, --yaml"},
  };
  for (const auto& c : cases) {
    const argot::testing::RunResult result = argot::testing::run(tree, c.words);
    if (result.out != c.out || result.err.substr(0, result.err.find('\n')) != c.err) {
      std::fprintf(stderr, "unexpected: %s%s", result.out.c_str(), result.err.c_str());
      return 1;
    }
  }
  return 0;
}
