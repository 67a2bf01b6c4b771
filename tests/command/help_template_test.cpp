// Help the program shapes: its pieces by name, a template's order and
// sections, short and long help, and a program's own help flag.
#include <argot/testing/run.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/command/help.hpp>
#include <argot/doc/pages.hpp>

namespace argot::command {
namespace {

/// "shop" and its "buy" command, with every piece help can show.
void defineShop(Cmd& c) {
  // The root's description is this long text, while the "A shop" given to Tree is its short one.
  // The buy command follows the same pattern, which lets the tests tell long help from short.
  c.about("Buys and sells things, in the long form.");
  // A persistent flag of the root shows under "Global Flags:" in the help of buy and sell, but
  // under plain "flags" in the root's own help.
  c.persistent<bool>({.name = "quiet", .shorthand = 'q', .usage = "say less"});
  // The inner c shadows the outer one, so everything defined in this lambda belongs to buy and not
  // to the root.
  c.sub("buy ITEM", "Buy an item", {.aliases = {"get"}}, [](Cmd& c) {
    c.about("Buys one item and tells what it cost,\nin the long form.");
    c.example("shop buy apple\nshop buy -n 3 pear");
    // The handles are read with * only inside the action, after parsing has filled them. The
    // action captures them by value because these locals are gone by the time it runs.
    auto item = c.arg<std::string>({.name = "ITEM", .usage = "what to buy"});
    // With both texts given, long help shows longUsage and short help shows usage; "(default 1)"
    // is appended to either one.
    auto count = c.flag<int>({.name = "count",
                              .shorthand = 'n',
                              .usage = "how many",
                              .defaultValue = 1,
                              .longUsage = "how many to buy; the shop sells at most 9 at a time"});
    // The heading takes this flag out of "Flags:" into a piece of its own. That piece's name is
    // the heading as written, colon included, and templates must name it that way.
    c.flag<std::string>({.name = "card",
                         .usage = "pay by this card",
                         .heading = "Payment Flags:",
                         .longUsage = "pay by this card, given as its last four digits"});
    c.run([=](Context& x) { x.out("buy " + *item + " " + std::to_string(*count)); });
  });
  // sell has no about text, so its help opens with "Sell an item". Its ITEM has no usage text, and
  // the expected help of sell has no "Arguments:" part.
  c.sub("sell ITEM", "Sell an item", [](Cmd& c) {
    auto item = c.arg<std::string>({.name = "ITEM"});
    c.run([=](Context& x) { x.out("sell " + *item); });
  });
}

// Keeps the order of the pieces, so comparing the result checks the sequence as well as the names.
std::vector<std::string> names(const std::vector<HelpPiece>& pieces) {
  std::vector<std::string> out;
  for (const HelpPiece& piece : pieces) out.push_back(piece.name);
  return out;
}

// The expected pieces from here on carry no final newline, as HelpPiece::text has none; joined()
// adds the blank lines between them and the newline at the end.
const std::string kBuyUsage = "Usage:\n  shop buy ITEM [flags]";
const std::string kBuyAliases = "Aliases:\n  buy, get";
const std::string kBuyExamples = "Examples:\n  shop buy apple\n  shop buy -n 3 pear";
const std::string kBuyArguments = "Arguments:\n  ITEM   what to buy";
const std::string kBuyFlagsLong =
    "Flags:\n"
    "  -n, --count int   how many to buy; the shop sells at most 9 at a time (default 1)\n"
    "  -h, --help        help for buy";
const std::string kBuyFlagsShort =
    "Flags:\n  -n, --count int   how many (default 1)\n  -h, --help        help for buy";
// The six spaces before --card stand where "-n, " would be, so that long names line up whether or
// not a flag has a shorthand.
const std::string kPaymentLong =
    "Payment Flags:\n      --card string   pay by this card, given as its last four digits";
const std::string kPaymentShort = "Payment Flags:\n      --card string   pay by this card";
const std::string kBuyGlobal = "Global Flags:\n  -q, --quiet   say less";
const std::string kBuyLong = "Buys one item and tells what it cost,\nin the long form.";

// Builds whole help text from pieces: {"A", "B"} gives "A\n\nB\n". The separator goes in only once
// there is text before it, so nothing precedes the first piece.
std::string joined(std::vector<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "\n\n") + part;
  return text + "\n";
}

TEST(HelpPieces, EachPieceByName) {
  Tree tree{"shop", "A shop", defineShop};
  // Children keep the order of definition, so index 0 is buy. Defining another command before it
  // in defineShop would break this test and the manual page check below.
  Command& buy = tree.command().children().at(0);
  addHelpFlag(buy);  // as a run adds it
  const std::vector<HelpPiece> pieces = helpPieces(buy);
  // buy has no subcommands, so neither "commands" nor "footer" appears: a piece with nothing to
  // show is absent, not empty.
  EXPECT_EQ(names(pieces),
            (std::vector<std::string>{"description", "usage", "aliases", "examples", "arguments",
                                      "flags", "Payment Flags:", "global-flags"}));
  // Must stay in the same order as the names above, since the loop pairs the two lists by index.
  const std::vector<std::string> texts = {kBuyLong,      kBuyUsage,     kBuyAliases,  kBuyExamples,
                                          kBuyArguments, kBuyFlagsLong, kPaymentLong, kBuyGlobal};
  // The check of the names does not stop the test when it fails, so the loop is bounded by both
  // sizes to stay within the shorter list.
  for (std::size_t i = 0; i < pieces.size() && i < texts.size(); ++i) {
    EXPECT_EQ(pieces[i].text, texts[i]) << pieces[i].name;
  }
  // Joined, they are the built-in help.
  EXPECT_EQ(joined(texts), renderHelp(buy));
  // The root's: its commands and the footer.
  const std::vector<HelpPiece> root = helpPieces(tree.command());
  // "quiet" is defined on the root itself, so it counts among "flags" here and there is no
  // "global-flags" piece.
  EXPECT_EQ(names(root),
            (std::vector<std::string>{"description", "usage", "commands", "flags", "footer"}));
  EXPECT_EQ(root.back().text,
            "Use \"shop [command] --help\" for more information about a command.");
}

TEST(HelpTemplate, TheProgramsOrderAndSections) {
  struct Case {
    std::string title;
    HelpTemplate layout;
    std::string help;  // of buy
  };
  // The body ends with a newline, yet the expected text below does not: a section's trailing
  // newline must not widen the blank line after it.
  const HelpSection environment{"environment",
                                "Environment:", "  SHOP_CARD   the card to pay by\n"};
  const std::string environmentText = "Environment:\n  SHOP_CARD   the card to pay by";
  const std::vector<Case> cases = {
      {"the built-in order, a section before the footer",
       {.sections = {environment}},
       joined({kBuyLong, kBuyUsage, kBuyAliases, kBuyExamples, kBuyArguments, kBuyFlagsLong,
               kPaymentLong, kBuyGlobal, environmentText})},
      {"the program's order; what it leaves out is not shown",
       {.order = {"usage", "Payment Flags:", "environment", "description"},
        .sections = {environment}},
       joined({kBuyUsage, kPaymentLong, environmentText, kBuyLong})},
      {"a piece with nothing to show is left out",
       {.order = {"usage", "commands", "footer"}},
       joined({kBuyUsage})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Set on the root, it lays out every command's help.
    Tree tree{"shop", "A shop", {.helpTemplates = {c.layout}}, defineShop};
    // The template sits on the root and the help asked for is buy's, so each case also relies on
    // templates being inherited by default.
    const testing::RunResult result = testing::run(tree.command(), {"buy", "--help"});
    EXPECT_EQ(result.out, c.help);
    EXPECT_EQ(result.status, 0);
  }
  // The footer of the root's help, with a section before it.
  Tree tree{"shop",
            "A shop",
            {.helpTemplates = {{.sections = {{"about", "About:", "Made by hand."}}}}},
            defineShop};
  // A bare "help" prints the root's own help, the one here that has a footer, since the root has
  // subcommands.
  const std::string out = testing::run(tree.command(), {"help"}).out;
  const std::string end =
      "About:\nMade by hand.\n\nUse \"shop [command] --help\" for more information about a "
      "command.\n";
  // Has to be an ASSERT: were out the shorter one, the unsigned subtraction below would wrap to a
  // huge offset and substr would throw.
  ASSERT_GE(out.size(), end.size());
  EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

// Each template is checked twice over, by checkDefinitions without running anything and by running
// the tree. Both must give the same fault text, each behind its own prefix.
TEST(HelpTemplate, NamingNothingIsADefinitionError) {
  struct Case {
    std::string title;
    HelpTemplate layout;
    std::string fault;  // empty: none
  };
  const HelpSection environment{"environment", "Environment:", "  SHOP_CARD\n"};
  // Command paths start below the root and leave out its name: "buy", not "shop buy", and "" for
  // the root itself. An order may name a piece that has nothing to show, as "every piece" does on
  // the root, but not a name that is unknown.
  const std::vector<Case> cases = {
      {"a path that names no command",
       {.command = "nosuch", .order = {"usage"}},
       "help template \"nosuch\": no command has this path"},
      {"an alias is no path", {.command = "get"}, "help template \"get\": no command has this path"},
      {"a path below a command without children",
       {.command = "buy apple"},
       "help template \"buy apple\": no command has this path"},
      {"an order naming no piece",
       {.command = "buy", .order = {"usage", "usgae"}},
       "help template \"buy\": its order names \"usgae\", which is no piece of help, flag "
       "heading or section of the template"},
      {"a section of another template is not this one's",
       {.order = {"environment"}},
       "help template \"\": its order names \"environment\", which is no piece of help, flag "
       "heading or section of the template"},
      {"a flag heading of the command", {.command = "buy", .order = {"Payment Flags:"}}, ""},
      {"a flag heading of a descendant, inherited", {.order = {"Payment Flags:"}}, ""},
      {"a flag heading of a descendant, not inherited",
       {.order = {"Payment Flags:"}, .inherited = false},
       "help template \"\": its order names \"Payment Flags:\", which is no piece of help, "
       "flag heading or section of the template"},
      {"its own section", {.command = "sell", .order = {"environment"}, .sections = {environment}},
       ""},
      {"every piece", {.order = {"description", "usage", "aliases", "examples", "commands",
                                 "command-aliases", "external-commands", "arguments", "flags",
                                 "global-flags", "topics", "footer"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Tree tree{"shop", "A shop", {.helpTemplates = {c.layout}}, defineShop};
    std::vector<std::string> problems;
    // Collects every problem and compares the whole list later, so an extra problem fails the case
    // just as a missing one does.
    for (const DefinitionProblem& p : checkDefinitions(tree.command())) {
      problems.push_back(describe(p));
    }
    const testing::RunResult result = testing::run(tree.command(), {"buy", "--help"});
    if (c.fault.empty()) {
      EXPECT_EQ(problems, std::vector<std::string>{});
      EXPECT_EQ(result.status, 0);
      continue;
    }
    // The problem is placed at "shop" even when the template names buy, because the templates are
    // given in the options of the root.
    EXPECT_EQ(problems, std::vector<std::string>{"shop: " + c.fault});
    // The first run reports it, whatever it was asked, and ends with 1.
    for (const Words& words : {Words{"buy", "--help"}, Words{"sell", "x"}, Words{"__complete", ""}}) {
      // The tree has already run once above, so this also shows that the error comes back on each
      // later run. Asking for help, running an action and completing all stop at it with nothing
      // on out.
      const testing::RunResult r = testing::run(tree.command(), words);
      EXPECT_EQ(r.status, 1) << words.front();
      EXPECT_EQ(r.err, "command definition error in \"shop\": " + c.fault + "\n") << words.front();
      EXPECT_EQ(r.out, "") << words.front();
    }
  }
}

TEST(HelpTemplate, ByCommandAndInherited) {
  struct Case {
    std::string title;
    std::vector<HelpTemplate> layouts;
    std::string buy;   // buy's help
    std::string sell;  // sell's help, its usage first
  };
  const std::string buyBuiltIn = joined({kBuyLong, kBuyUsage, kBuyAliases, kBuyExamples,
                                         kBuyArguments, kBuyFlagsLong, kPaymentLong, kBuyGlobal});
  const std::string sellUsage = "Usage:\n  shop sell ITEM [flags]";
  // Two pieces already joined by a blank line, so they can be passed to joined() as one part.
  const std::string sellRest =
      "Flags:\n  -h, --help   help for sell\n\nGlobal Flags:\n  -q, --quiet   say less";
  const std::string sellBuiltIn = joined({"Sell an item", sellUsage, sellRest});
  // Leaves inherited unset; the first case below shows that it then reaches the subcommands.
  const HelpTemplate usageOnly{.order = {"usage"}};
  // In the last case the template of sell replaces the root's and is not merged with it: flags
  // come first, then usage, and the global flags are gone because its order does not name them.
  const std::vector<Case> cases = {
      {"the root's, inherited", {usageOnly}, joined({kBuyUsage}), joined({sellUsage})},
      {"the root's alone", {{.order = {"usage"}, .inherited = false}}, buyBuiltIn, sellBuiltIn},
      {"one command's", {{.command = "buy", .order = {"usage"}}}, joined({kBuyUsage}), sellBuiltIn},
      {"a command's own before its ancestor's",
       {usageOnly, {.command = "sell", .order = {"flags", "usage"}}},
       joined({kBuyUsage}),
       joined({"Flags:\n  -h, --help   help for sell", sellUsage})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Tree tree{"shop", "A shop", {.helpTemplates = c.layouts}, defineShop};
    // One help is asked for by flag and the other through the help command, so both ways must pick
    // the template by the same rule.
    EXPECT_EQ(testing::run(tree.command(), {"buy", "--help"}).out, c.buy);
    EXPECT_EQ(testing::run(tree.command(), {"help", "sell"}).out, c.sell);
  }
}

TEST(ShortAndLongHelp, HIsShortWhereTheTreeAsks) {
  struct Case {
    bool both;
    Words words;
    std::string out;
  };
  const std::string longHelp = joined({kBuyLong, kBuyUsage, kBuyAliases, kBuyExamples,
                                       kBuyArguments, kBuyFlagsLong, kPaymentLong, kBuyGlobal});
  // Differs from the long help in three pieces: the description, "Flags:" and "Payment Flags:".
  // Usage, aliases, examples, arguments and global flags are the same in both.
  const std::string shortHelp = joined({"Buy an item", kBuyUsage, kBuyAliases, kBuyExamples,
                                        kBuyArguments, kBuyFlagsShort, kPaymentShort, kBuyGlobal});
  // In "-qh" the h is bundled behind another shorthand and must still count as the short form.
  // "help buy" has no short form and gives the long help.
  const std::vector<Case> cases = {
      {true, {"buy", "-h"}, shortHelp},
      {true, {"buy", "--help"}, longHelp},
      {true, {"help", "buy"}, longHelp},
      {true, {"buy", "-qh"}, shortHelp},
      // Off, the default: every help is the long one.
      {false, {"buy", "-h"}, longHelp},
      {false, {"buy", "--help"}, longHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.both ? "both: " : "long only: ") + c.words.back());
    Tree tree{"shop", "A shop", {.shortAndLongHelp = c.both}, defineShop};
    const testing::RunResult result = testing::run(tree.command(), c.words);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.status, 0);
  }
  // The manual page carries the long description.
  Tree tree{"shop", "A shop", {.shortAndLongHelp = true}, defineShop};
  const std::string page = doc::manPage(tree.command().children().at(0), {});
  EXPECT_NE(page.find("how many to buy; the shop sells at most 9 at a time"), std::string::npos);
  // "how many (default" can come only from the short usage, as the long one goes on with "to buy".
  // Searching for "how many" alone would match both.
  EXPECT_EQ(page.find("how many (default"), std::string::npos);
}

// The same string flag named "help" is defined with and without ownHelp. With it, "--help flags"
// stores "flags" in topic and the action runs; without it, the run ends in an error before the
// action.
TEST(OwnHelpFlag, TheActionReadsItWhereTheProgramAsks) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "its own" : "by default");
    Tree tree{"tool", "A tool", [own](Cmd& c) {
                auto topic = c.flag<std::string>(
                    {.name = "help", .usage = "the topic to explain", .ownHelp = own});
                c.run([=](Context& x) { x.out("explaining " + *topic); });
              }};
    const testing::RunResult result = testing::run(tree.command(), {"--help", "flags"});
    if (own) {
      EXPECT_EQ(result.out, "explaining flags\n");
      EXPECT_EQ(result.status, 0);
    } else {
      // Taken for the built-in flag: a text is no yes or no.
      EXPECT_EQ(result.out, "");
      // Checks only that something was reported, so the wording of the message may change freely.
      EXPECT_NE(result.err, "");
    }
  }
  // A boolean of the program's, by default: the help, and no action.
  Tree plain{"tool", "A tool", [](Cmd& c) {
               c.flag<bool>({.name = "help", .shorthand = 'h', .usage = "my help"});
               c.run([](Context& x) { x.out("ran"); });
             }};
  // The program's flag stands in for the built-in one: its usage "my help" fills the single help
  // line. The exact match also proves that the action's "ran" was not printed.
  EXPECT_EQ(testing::run(plain.command(), {"-h"}).out,
            "A tool\n\nUsage:\n  tool [flags]\n\nFlags:\n  -h, --help   my help\n");
}

}  // namespace
}  // namespace argot::command
