// The request intake: the command-line argument, and in CGI mode the query
// string, a posted form body and the FORM_ variables, in that order.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "capture_output.h"
#include "program_args.h"
#include "request.h"

namespace {

// SetUp and TearDown clear every one of these, so no case sees a variable that an earlier case or
// the outer environment set.
const char* const kRequestVariables[] = {
    "REMOTE_ADDR", "QUERY_STRING", "REQUEST_METHOD", "CONTENT_TYPE", "CONTENT_LENGTH",
    "FORM_DSN",    "FORM_UID",     "FORM_PWD",       "FORM_SQL",
};

// A body is parsed only under this content type; the cases show that parameters after it and any
// letter case are also accepted.
const char* const kFormType = "application/x-www-form-urlencoded";

// The prompt flags as one text, "2222" at start.
std::string flags_text() {
    // One digit per prompt flag, in the order of request.prompt_flags; the cases show four, for
    // dsn, uid, pwd and sql, so "PROMPT=p" gives "0010".
    std::string text;
    // '0' + flag gives one character only for flags 0 to 9; the cases use 0, 1 and 2.
    for (int flag : request.prompt_flags)
        text += char('0' + flag);
    return text;
}

class RequestIntake : public testing::Test {
protected:
    // The table test also calls this by hand between rows, so a fresh request_state and a cleared
    // environment are needed there as well as before each test.
    void SetUp() override {
        for (const char* name : kRequestVariables)
            unsetenv(name);
        request = request_state{};
    }
    // Clearing again here keeps the variables of the last case from reaching later tests in the
    // same process.
    void TearDown() override {
        for (const char* name : kRequestVariables)
            unsetenv(name);
    }
    // One CGI request: its variables, and a body on standard input.
    int read_cgi(const std::map<std::string, std::string>& env, const std::string& body = "") {
        // Setting REMOTE_ADDR is what makes read_request take the CGI path. It is set before the
        // case's own variables, so a case could replace it.
        setenv("REMOTE_ADDR", "127.0.0.1", 1);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        std::string input = body;
        // The stream reads from `input`, which must stay alive until fclose. Its size counts the
        // string's terminator, so a case's announced CONTENT_LENGTH, not the end of the stream,
        // decides how much body is read.
        std::FILE* in = fmemopen(input.data(), input.size() + 1, "r");
        // Only the program name, so argc is 1 and read_request takes the CGI path rather than the
        // one-argument command line.
        char program[] = "ostrel";
        char* argv[] = {program, nullptr};
        int result = read_request(1, argv, in);
        std::fclose(in);
        return result;
    }
};

// The length matches the body given here; the case "only CONTENT_LENGTH bytes are read" then
// passes a longer stdin body, so 7 bytes are read out of 10.
std::map<std::string, std::string> posted(const std::string& body,
                                          const std::string& type = kFormType) {
    return {{"REQUEST_METHOD", "POST"},
            {"CONTENT_TYPE", type},
            {"CONTENT_LENGTH", std::to_string(body.size())}};
}

// One table row: the variables and body of the request, then what request should hold after
// read_request, with the flags written as flags_text writes them.
struct IntakeCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::string body;
    std::string dsn, uid, pwd, sql;
    std::string flags;
    int form_input;
    int show_form;
    int sql_cut;
};

// insert keeps keys already in `env`, so on a clash the first map's value stays.
std::map<std::string, std::string> with(std::map<std::string, std::string> env,
                                        const std::map<std::string, std::string>& more) {
    env.insert(more.begin(), more.end());
    return env;
}

TEST_F(RequestIntake, FieldsFlagsAndTheFormFollowTheRequest) {
    // Longer than each limit the cases check: 33 for a field, 79 raw characters for a query-string
    // value, 511 for FORM_SQL.
    const std::string x100(100, 'x'), x600(600, 'x');
    // The empty PROMPT gives flags "0000" and show_form 0, and the bare FORMINPUT sets form_input.
    const std::string posted_body = "dsn=posted&FORMINPUT=1&PROMPT=&SQL=select+1";
    // Cut cases traced: "sql=" + 77 'a' + "%41" has an 80-character value; its first 79 end in
    // "%4", so the split escape is dropped, leaving 77 'a' with sql_cut 1. With 76 'a' + "%C3%A9",
    // the 79 raw characters end in "%C3", a lead byte without its continuation, so 76 'a' remain.
    // With 510 'a' plus two bytes in FORM_SQL, 511 bytes hold only the lead byte, so 510 remain.
    // The name case keeps the 29 characters "FORMINPUTFORMINPUTFORMINPUT12", which match no field,
    // so form_input stays 0.
    const IntakeCase cases[] = {
        {"no request at all", {}, "", "", "", "", "", "2222", 0, 1, 0},
        {"the password only is asked for",
         {{"QUERY_STRING", "dsn=Sales;uid=jones&PROMPT=p"}},
         "",
         "Sales",
         "jones",
         "",
         "",
         "0010",
         0,
         1,
         0},
        {"names are case-blind, the later pair wins",
         {{"QUERY_STRING", "Dsn=a&dsn=b"}},
         "",
         "b",
         "",
         "",
         "",
         "2222",
         0,
         1,
         0},
        {"an empty PROMPT connects at once",
         {{"QUERY_STRING", "prompt="}},
         "",
         "",
         "",
         "",
         "",
         "0000",
         0,
         0,
         0},
        {"a filled field loses its small letter, not a capital",
         {{"QUERY_STRING", "PROMPT=dP&dsn=x"}},
         "",
         "x",
         "",
         "",
         "",
         "0020",
         0,
         1,
         0},
        {"a later letter for the same field wins",
         {{"QUERY_STRING", "PROMPT=Ddus&dsn=x&sql=y"}},
         "",
         "x",
         "",
         "",
         "y",
         "0100",
         0,
         1,
         0},
        {"other PROMPT letters are ignored",
         {{"QUERY_STRING", "PROMPT=xyz!"}},
         "",
         "",
         "",
         "",
         "",
         "0000",
         0,
         0,
         0},
        {"an encoded separator does not split",
         {{"QUERY_STRING", "sql=a%3Bb&prompt="}},
         "",
         "",
         "",
         "",
         "a;b",
         "0000",
         0,
         0,
         0},
        {"plus is a blank, escapes decode",
         {{"QUERY_STRING", "sql=select+%2A+from+t"}},
         "",
         "",
         "",
         "",
         "select * from t",
         "2222",
         0,
         1,
         0},
        {"a query-string value keeps 79 raw characters and is marked cut",
         {{"QUERY_STRING", "sql=" + x100}},
         "",
         "",
         "",
         "",
         x100.substr(0, 79),
         "2222",
         0,
         1,
         1},
        // A cut statement is only shown: it ends before an escape or a
        // character that the cut split.
        {"a cut statement ends before a split escape",
         {{"QUERY_STRING", "sql=" + std::string(77, 'a') + "%41"}},
         "",
         "",
         "",
         "",
         std::string(77, 'a'),
         "2222",
         0,
         1,
         1},
        {"a cut statement ends before a split character",
         {{"QUERY_STRING", "sql=" + std::string(76, 'a') + "%C3%A9"}},
         "",
         "",
         "",
         "",
         std::string(76, 'a'),
         "2222",
         0,
         1,
         1},
        {"a cut FORM_SQL ends before a split character",
         {{"FORM_SQL", std::string(510, 'a') + "\xC3\xA9"}},
         "",
         "",
         "",
         "",
         std::string(510, 'a'),
         "2222",
         0,
         1,
         1},
        {"a value of exactly 79 is whole",
         {{"QUERY_STRING", "sql=" + x100.substr(0, 79)}},
         "",
         "",
         "",
         "",
         x100.substr(0, 79),
         "2222",
         0,
         1,
         0},
        {"a later whole statement clears the mark",
         {{"QUERY_STRING", "sql=" + x100 + "&sql=short"}},
         "",
         "",
         "",
         "",
         "short",
         "2222",
         0,
         1,
         0},
        {"fields keep 33 characters",
         {{"QUERY_STRING", "pwd=" + x100}},
         "",
         "",
         "",
         x100.substr(0, 33),
         "",
         "2222",
         0,
         1,
         0},
        {"FORM_SQL keeps up to 511", {{"FORM_SQL", x100}}, "", "", "", "", x100, "2222", 0, 1, 0},
        {"a longer FORM_SQL is cut and marked",
         {{"FORM_SQL", x600}},
         "",
         "",
         "",
         "",
         x600.substr(0, 511),
         "2222",
         0,
         1,
         1},
        {"FORM_ variables win, trailing CR LF goes",
         {{"QUERY_STRING", "dsn=Sales&pwd=q"}, {"FORM_PWD", "secret\r\n"}, {"FORM_DSN", ""}},
         "",
         "",
         "",
         "secret",
         "",
         "2222",
         0,
         1,
         0},
        {"trailing bytes above 127 of a FORM_ value stay",
         {{"FORM_UID", "M\xc3\xbcller\xc3\xbc\x1f"}},
         "",
         "",
         "M\xc3\xbcller\xc3\xbc",
         "",
         "",
         "2222",
         0,
         1,
         0},
        {"separators, empty pairs and bare names",
         {{"QUERY_STRING", "&&dsn=a;;=x&FORMINPUT&nosuch=1&"}},
         "",
         "a",
         "",
         "",
         "",
         "2222",
         1,
         1,
         0},
        {"a name is cut to 29 before it is compared",
         {{"QUERY_STRING", "FORMINPUTFORMINPUTFORMINPUT12FORMINPUT=1&%53ql=x"}},
         "",
         "",
         "",
         "",
         "x",
         "2222",
         0,
         1,
         0},
        {"a decoded zero ends the value",
         {{"QUERY_STRING", "uid=ab%00cd"}},
         "",
         "",
         "ab",
         "",
         "",
         "2222",
         0,
         1,
         0},
        {"a posted form is read", posted(posted_body), posted_body, "posted", "", "", "select 1",
         "0000", 1, 0, 0},
        {"the body comes after the query string and before FORM_",
         with(posted("dsn=body&uid=body"),
              {{"QUERY_STRING", "dsn=query&uid=query&pwd=query"}, {"FORM_UID", "variable"}}),
         "dsn=body&uid=body", "body", "variable", "query", "", "2222", 0, 1, 0},
        {"the content type may carry parameters and any case",
         posted("dsn=a", "Application/X-WWW-Form-Urlencoded; charset=UTF-8"), "dsn=a", "a", "", "",
         "", "2222", 0, 1, 0},
        {"only CONTENT_LENGTH bytes are read", posted("dsn=abc"), "dsn=abcdef", "abc", "", "", "",
         "2222", 0, 1, 0},
        {"another content type is not read", posted("dsn=a", "multipart/form-data"), "dsn=a", "",
         "", "", "", "2222", 0, 1, 0},
        {"a GET body is not read",
         {{"REQUEST_METHOD", "GET"}, {"CONTENT_LENGTH", "5"}, {"CONTENT_TYPE", kFormType}},
         "dsn=a",
         "",
         "",
         "",
         "",
         "2222",
         0,
         1,
         0},
        {"a body shorter than announced is not used",
         {{"REQUEST_METHOD", "POST"}, {"CONTENT_TYPE", kFormType}, {"CONTENT_LENGTH", "40"}},
         "dsn=a&sql=delete+from+t",
         "",
         "",
         "",
         "",
         "2222",
         0,
         1,
         0},
        {"a body over 64 KiB is not read",
         {{"REQUEST_METHOD", "POST"}, {"CONTENT_TYPE", kFormType}, {"CONTENT_LENGTH", "65537"}},
         "dsn=a&" + std::string(65531, 'x'),
         "",
         "",
         "",
         "",
         "2222",
         0,
         1,
         0},
        {"a malformed length is not read",
         {{"REQUEST_METHOD", "POST"}, {"CONTENT_TYPE", kFormType}, {"CONTENT_LENGTH", "5x"}},
         "dsn=a",
         "",
         "",
         "",
         "",
         "2222",
         0,
         1,
         0},
    };
    // Every row runs in this one test; the message after each check names the row that failed.
    for (const auto& c : cases) {
        SetUp();
        // read_request returns 1 in every CGI case, including those whose body is refused.
        EXPECT_EQ(read_cgi(c.env, c.body), 1) << c.what;
        EXPECT_EQ(request.cgi_mode, 1);
        EXPECT_EQ(request.dsn, c.dsn) << c.what;
        EXPECT_EQ(request.uid, c.uid) << c.what;
        EXPECT_EQ(request.pwd, c.pwd) << c.what;
        EXPECT_EQ(request.sql, c.sql) << c.what;
        // Comparing the flags as one text shows all four at once when a row fails.
        EXPECT_EQ(flags_text(), c.flags) << c.what;
        EXPECT_EQ(request.form_input, c.form_input) << c.what;
        EXPECT_EQ(request.show_form, c.show_form) << c.what;
        EXPECT_EQ(request.sql_cut, c.sql_cut) << c.what;
    }
}

TEST_F(RequestIntake, ConnectStringHoldsTheValuesOrIsRefused) {
    // Values are decoded before the connect string is built, so "s%3Dcret" becomes "s=cret"; an
    // '=' inside a value is accepted.
    read_cgi({{"QUERY_STRING", "dsn=Sales&uid=jones&pwd=s%3Dcret&sql=select+1"}});
    EXPECT_STREQ(request.connect_string, "dsn=Sales;uid=jones;pwd=s=cret");
    EXPECT_EQ(request.connect_refusal, nullptr);

    // A request with no fields still yields all three attributes, each with an empty value.
    SetUp();
    read_cgi({});
    EXPECT_STREQ(request.connect_string, "dsn=;uid=;pwd=");

    // A value that could add attributes of its own never reaches the driver.
    for (const char* query : {"dsn=a%3Bdriver%3D%2Ftmp%2Fx.so", "pwd=%7Ba%3Bb%7D", "uid=a%7Db"}) {
        SetUp();
        read_cgi({{"QUERY_STRING", query}});
        EXPECT_EQ(request.connect_string, nullptr) << query;
        EXPECT_THAT(request.connect_refusal, testing::HasSubstr("may not hold")) << query;
    }
    SetUp();
    // FORM_ values are checked the same way as query-string values.
    read_cgi({{"FORM_PWD", "x;LoadExt=/tmp/evil"}});
    EXPECT_EQ(request.connect_string, nullptr);
}

TEST_F(RequestIntake, AnEmptyRemoteAddrStillMeansCgi) {
    // Set but empty counts as present, and no REQUEST_METHOD is set, so no body is read and a null
    // stream is passed.
    setenv("REMOTE_ADDR", "", 1);
    char program[] = "ostrel";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(read_request(1, argv, nullptr), 1);
    EXPECT_EQ(request.cgi_mode, 1);
    EXPECT_EQ(request.show_form, 1);
}

// With one argument the query string is not read, and connect_string is the argument's own pointer
// (EXPECT_EQ compares pointers), so its braces and ';' are not refused.
TEST_F(RequestIntake, CommandLineTakesItsOneArgumentUnparsed) {
    setenv("QUERY_STRING", "dsn=ignored", 1);
    char program[] = "ostrel";
    char argument[] = "dsn=Sales;uid=jones;pwd={a;b}";
    char* argv[] = {program, argument, nullptr};
    EXPECT_EQ(read_request(2, argv, nullptr), 1);
    EXPECT_EQ(request.cgi_mode, 0);
    EXPECT_EQ(request.connect_string, argument);
    EXPECT_EQ(request.show_form, 0);
    EXPECT_STREQ(request.dsn, "");

    char upper[] = "DSN=Sales";  // the test for "dsn=" is case-sensitive
    argv[1] = upper;
    // Read again without SetUp; only show_form is checked, which turns on because the argument
    // does not start with lowercase "dsn=".
    read_request(2, argv, nullptr);
    EXPECT_EQ(request.show_form, 1);
}

TEST_F(RequestIntake, CommandLineWithAnotherCountGivesUsageAndStops) {
    // A fixed program_info makes the usage text exact: the banner and usage line go to standard
    // error, and the error line to standard output.
    program_info = {"ostrel", "Banner\n", "dsn=dsn_name", PROGRAM_RESPONSE_FILES, nullptr, nullptr};
    char program[] = "ostrel";
    char one[] = "dsn=a";
    char two[] = "dsn=b";
    char* argv[] = {program, one, two, nullptr};
    // argc 1 counts here too because SetUp cleared REMOTE_ADDR, so there is no CGI request to fall
    // back on.
    for (int argc : {1, 3}) {
        int result = -1;
        std::string out;
        // Nested captures take both streams from the same single call.
        std::string err = testsupport::capture_stderr([&] {
            out = testsupport::capture_stdout([&] { result = read_request(argc, argv, nullptr); });
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(out, "Error: Wrong number of arguments\n");
        EXPECT_EQ(err, "Banner\n\nUsage:\n  ostrel dsn=dsn_name\n");
    }
}

// Trailing bytes below 0x20 are removed before the length test, so "abcd\n" with limit 4 copies
// "abcd" and returns 0, while "abcdef" is cut to "abcd" and returns 1.
TEST(CopyTrimmed, CutsTrailingControlCharactersAndBoundsTheCopy) {
    struct Case {
        const char* source;
        std::size_t limit;
        const char* copied;
        int cut;
    } cases[] = {
        {"Sales", 33, "Sales", 0},
        {"Sales\r\n", 33, "Sales", 0},
        {"\t\x01\x1f", 33, "", 0},
        {"in\tside ", 33, "in\tside ", 0},  // a blank is no control character
        {"caf\xc3\xa9", 33, "caf\xc3\xa9", 0},
        {"abcdef", 4, "abcd", 1},
        {"abcd\n", 4, "abcd", 0},
    };
    for (const auto& c : cases) {
        std::string source = c.source;
        // 40 bytes cover the largest limit used here, 33, plus its terminator.
        char destination[40];
        EXPECT_EQ(copy_trimmed(destination, source.data(), c.limit), c.cut) << c.source;
        EXPECT_STREQ(destination, c.copied) << c.source;
    }
}

}  // namespace
