#include "service/provider_settings.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quintara::quotes {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string refusalOf(const std::string& text) {
  try {
    parseProviderSettings(text);
    return "none";
  } catch (const BadSettings& bad) {
    return bad.what();
  }
}

TEST(ProviderSettings, NamesTheLineAtFaultAndHidesWhatStandsThere) {
  ::setenv("PRICE_KEY", "k", 1);
  ::setenv("BAD_KEY", "se\ncret", 1);
  const std::string url = "# prices\r\n\r\n url = https://a.example/{symbol} \r\n";
  EXPECT_EQ(refusalOf("\xEF\xBB\xBF" + url), "none");
  for (const auto& [line, reason] : std::initializer_list<std::pair<const char*, const char*>>{
           {"secret", "not of the form name = value"},
           {"apikey = secret", "there is no setting apikey"},
           {"url = https://a.example/{symbol}", "url is set already"},
           {"quote_url = https://a.example/secret", "quote_url: the placeholder {symbol} is miss"},
           {"quote_url = https://me:secret@a.example/{symbol}", "quote_url: not an http or https"},
           {"quote_url = https://{symbol}.example/{symbol}",
            "quote_url: a placeholder in the name"},
           {"quote_url = https://a.example/{symbol}#{key}", "quote_url: not an http or https"},
           {"quote_url = https://a.example/{symbol}{secret}", "quote_url: an unknown placeholder"},
           {"quote_url = https://a.example/{symbol", "quote_url: a brace without its partner"},
           {"quote_url = https://a.example/{symbol}{key}",
            "quote_url: {key} needs the setting key_v"},
           {"header = secret", "header: not of the form Name: value"},
           {"key_variable = BAD_KEY", "key_variable: there is no environment variable of this na"},
           {"format = xml", "format: not one of csv and json"},
           {"key_variable = PRICE_KEY", "key_variable: no setting says with {key}"},
           {"rows = /{key}", "rows: an unknown placeholder"},
           {"rows = /a", "rows is for the format json"},
           {"quote_last = Last", "quote_last needs the setting quote_url"},
           {"date_format = %H", "date_format: not iso, unix or a pattern"},
           {"date_order = ymd", "date_order: not one of month-first and day-first"},
           {"utc_offset_hours = -13", "utc_offset_hours: not a number from -12 to 14"},
           {"timeout_seconds = 51", "timeout_seconds: not a number from 1 to 50"},
           {"ca_file = /secret", "ca_file: not the whole path of a file that can be read"}}) {
    const auto refusal = refusalOf(url + line);
    EXPECT_THAT(refusal, testing::StartsWith(std::string("line 4: ") + reason)) << line;
    EXPECT_THAT(refusal, Not(HasSubstr("secret"))) << line;
  }
  EXPECT_EQ(refusalOf("years = 2"), "the setting url is missing");
}

// Every setting that is commented out in the example has to be a right one, and fit the others.
TEST(ProviderSettings, TheExampleHoldsTrue) {
  ::setenv("PRICES_KEY", "k", 1);
  std::ifstream file(QUINTARA_EXAMPLES "/provider.conf");
  std::string text(std::istreambuf_iterator<char>(file), {});
  EXPECT_EQ(refusalOf(text), "none");
  for (auto at = text.find("\n#"); at != text.npos; at = text.find("\n#", at + 1)) {
    if (text[at + 2] >= 'a' && text[at + 2] <= 'z') {
      text.erase(at + 1, 1);
    }
  }
  // The file that the last setting names is not there.
  text = text.substr(0, text.find("\nca_file")) + "\nca_file = /proc/self/status";
  EXPECT_EQ(refusalOf(text), "none");
}

}  // namespace
}  // namespace quintara::quotes
