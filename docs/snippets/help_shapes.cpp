// Help the program shapes: a template orders the pieces and adds a section,
// -h gives the short help and --help the long one, each piece can be had on
// its own, and a program's own --help flag is its own where it asks.
#include <cstdio>
#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/help.hpp>
#include <argot/testing/run.hpp>

// [tree]
void defineShop(argot::Cmd& c) {
  c.about("Buys and sells what the shop keeps in stock.");
  c.sub("buy ITEM", "Buy an item", [](argot::Cmd& buy) {
    buy.about("Buys one item and tells what it cost.");
    auto item = buy.arg<std::string>({.name = "ITEM"});
    auto count = buy.flag<int>({.name = "count",
                                .shorthand = 'n',
                                .usage = "how many",
                                .defaultValue = 1,
                                .longUsage = "how many to buy, at most 9"});
    buy.run([=](argot::Context& x) { x.out(*item + " x" + std::to_string(*count)); });
  });
  c.sub("explain", "Explain a word", [](argot::Cmd& explain) {
    // Its own --help: the action reads it (the built-in help flag is not added).
    auto word = explain.flag<std::string>(
        {.name = "help", .usage = "the word to explain", .ownHelp = true});
    explain.run([=](argot::Context& x) { x.out("explaining " + *word); });
  });
}

argot::Tree tree{
    "shop",
    "A small shop",
    // -h short, --help long; the root's help: usage first, a section of
    // the program's own before the flags.
    {.shortAndLongHelp = true,
     .helpTemplates = {{.command = "",
                        .order = {"usage", "description", "commands", "environment", "flags"},
                        .sections = {{"environment",
                                      "Environment:", "  SHOP_CARD   the card to pay by"}},
                        .inherited = false}}},
    defineShop};
// [/tree]

bool expect(const std::string& got, const std::string& want) {
  if (got == want) return true;
  std::fprintf(stderr, "got:\n%s\nwant:\n%s\n", got.c_str(), want.c_str());
  return false;
}

int main() {
  auto run = [](std::vector<std::string> words) {
    return argot::testing::run(tree.command(), std::move(words)).out;
  };
  const bool root =
      expect(run({"--help"}),
             "Usage:\n  shop [command]\n\n"
             "Buys and sells what the shop keeps in stock.\n\n"
             "Available Commands:\n"
             "  buy         Buy an item\n"
             "  completion  Generate the autocompletion script for the specified shell\n"
             "  explain     Explain a word\n"
             "  help        Help about any command\n\n"
             "Environment:\n  SHOP_CARD   the card to pay by\n\n"
             "Flags:\n  -h, --help   help for shop\n");
  const bool brief = expect(run({"buy", "-h"}),
                            "Buy an item\n\nUsage:\n  shop buy ITEM [flags]\n\nFlags:\n"
                            "  -n, --count int   how many (default 1)\n"
                            "  -h, --help        help for buy\n");
  const bool full = expect(run({"help", "buy"}),
                           "Buys one item and tells what it cost.\n\nUsage:\n"
                           "  shop buy ITEM [flags]\n\nFlags:\n"
                           "  -n, --count int   how many to buy, at most 9 (default 1)\n"
                           "  -h, --help        help for buy\n");
  const bool own = expect(run({"explain", "--help", "stock"}), "explaining stock\n");
  // Each piece by name, for a layout of the program's own.
  std::string names;
  for (const argot::command::HelpPiece& piece :
       argot::command::helpPieces(tree.command().children().at(0))) {
    names += piece.name + " ";
  }
  const bool pieces = expect(names, "description usage flags ");
  return root && brief && full && own && pieces ? 0 : 1;
}
