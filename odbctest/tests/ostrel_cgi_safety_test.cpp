// ostrel as a CGI program on what a real web server brings to it: requests
// that another site's page makes the browser send, the visitor's query
// string as arguments (Apache's mod_cgi), a statement without end, the
// machine's own data sources, and values that must not break the page.

#include <fstream>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_source.h"
#include "request_bounds.h"

namespace {

using odbctest::DataSource;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

using Env = std::map<std::string, std::string>;

const char* const kRefused =
    "<p>Nothing was run: the request came from another site. Check the form and press Test.</p>\n"
    "<FORM METHOD=POST>\n";

const char* const kPageEnd = "</body></html>\n";

// A statement that adds a row: whether it ran shows in the database.
const char* const kAddRow = "dsn=demo&PROMPT=&sql=insert+into+visits+values(1)";

TEST(OstrelCgiSafety, RequestsFromAnotherSiteRunNothing) {
    DataSource source;
    source.exec("create table visits(n integer)");
    const Env host{{"HTTP_HOST", "db.example:8080"}};
    struct SiteCase {
        const char* what;
        Env headers;
        bool runs;
    } cases[] = {
        {"cross-site", {{"HTTP_SEC_FETCH_SITE", "cross-site"}}, false},
        {"same-site: another port", {{"HTTP_SEC_FETCH_SITE", "same-site"}}, false},
        {"same-origin, whatever the Origin",
         {{"HTTP_SEC_FETCH_SITE", "same-origin"}, {"HTTP_ORIGIN", "http://evil.example"}},
         true},
        {"typed or bookmarked", {{"HTTP_SEC_FETCH_SITE", "none"}}, true},
        {"no such headers (curl, scripts)", {}, true},
        {"Origin of another host", {{"HTTP_ORIGIN", "http://evil.example"}}, false},
        {"Origin of another port", {{"HTTP_ORIGIN", "http://db.example:9090"}}, false},
        {"Origin null (a sandboxed frame)", {{"HTTP_ORIGIN", "null"}}, false},
        {"Origin of the host itself", {{"HTTP_ORIGIN", "http://DB.example:8080"}}, true},
        {"Referer of another host",
         {{"HTTP_REFERER", "http://evil.example/db.example:8080/"}},
         false},
        {"Referer with the host as credentials",
         {{"HTTP_REFERER", "http://db.example:8080@evil.example/"}},
         false},
        {"Referer of the form's own page",
         {{"HTTP_REFERER", "http://db.example:8080/cgi-bin/ostrel?x=1"}},
         true},
        {"an unknown Sec-Fetch-Site: the Origin decides",
         {{"HTTP_SEC_FETCH_SITE", "elsewhere"}, {"HTTP_ORIGIN", "http://evil.example"}},
         false},
    };
    int rows = 0;
    for (const auto& c : cases) {
        Env env = host;
        env.insert(c.headers.begin(), c.headers.end());
        env["QUERY_STRING"] = kAddRow;
        auto result = source.run({}, source.cgi_env(env));
        EXPECT_EQ(result.status, 0) << c.what;
        if (c.runs) {
            ++rows;
            EXPECT_THAT(result.out, HasSubstr("<H2>Connected</H2>")) << c.what;
        } else {
            // The form, every field asked for again, with the request's values.
            EXPECT_THAT(result.out, HasSubstr(kRefused)) << c.what;
            EXPECT_THAT(result.out, HasSubstr("name=dsn size=20 value=\"demo\"")) << c.what;
            EXPECT_THAT(result.out, HasSubstr(">insert into visits values(1)</textarea>"))
                << c.what;
            EXPECT_THAT(result.out, Not(HasSubstr("Connected"))) << c.what;
        }
        EXPECT_EQ(source.query("select count(*) from visits"), std::to_string(rows)) << c.what;
    }

    // A request that only asks for the form (a link from another site) gets
    // it as ever, without the line.
    auto form = source.run({}, source.cgi_env({{"HTTP_SEC_FETCH_SITE", "cross-site"}}));
    EXPECT_THAT(form.out, HasSubstr("<FORM METHOD=POST>"));
    EXPECT_THAT(form.out, Not(HasSubstr("Nothing was run")));
}

// Apache's mod_cgi hands a query string without "=" to the program as its
// arguments: the visitor's words are no arguments, while a wrapper's own
// arguments keep their meaning.
TEST(OstrelCgiSafety, TheVisitorsSearchWordsAreNoArguments) {
    DataSource source;
    for (const char* word : {"@/dev/zero", "-x"}) {
        auto result = source.run(
            {word}, source.cgi_env({{"GATEWAY_INTERFACE", "CGI/1.1"}, {"QUERY_STRING", word}}));
        EXPECT_EQ(result.status, 0) << word;
        EXPECT_EQ(result.err, "") << word;
        EXPECT_THAT(result.out, HasSubstr("<FORM METHOD=POST>")) << word;
    }
    // Encoded, as the server decodes them: the words "-x" and "@/dev/zero".
    auto encoded = source.run({"-x", "@/dev/zero"},
                              source.cgi_env({{"GATEWAY_INTERFACE", "CGI/1.1"},
                                              {"QUERY_STRING", "%2Dx+%40%2Fdev%2Fzero"}}));
    EXPECT_EQ(encoded.status, 0);
    EXPECT_THAT(encoded.out, HasSubstr("<FORM METHOD=POST>"));

    // A site's wrapper that passes an option of its own still gets it.
    auto wrapper = source.run(
        {"-x"}, source.cgi_env({{"GATEWAY_INTERFACE", "CGI/1.1"}, {"QUERY_STRING", "dsn=demo"}}));
    EXPECT_EQ(wrapper.status, 1);
    EXPECT_EQ(wrapper.out, "");
}

// A statement without end stops at the request's bounds (small ones here)
// with a page that says so and ends as every page ends.
TEST(OstrelCgiSafety, AStatementWithoutEndStopsAtTheMemoryBound) {
    if (!kMemoryBoundable)
        GTEST_SKIP() << "the checking build leaves memory unbounded";
    DataSource source;
    auto result =
        source.run({}, source.cgi_env({{"OSTREL_MEMORY_MB", "64"},
                                       {"OSTREL_CPU_SECONDS", "20"},
                                       {"QUERY_STRING", "dsn=demo&PROMPT=&FORMINPUT=1"},
                                       {"FORM_SQL",
                                        "with recursive c as (select 1 union all select 1 from c) "
                                        "select * from c"}}));
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out,
                HasSubstr("<H3>Stopped: the statement needed more than the request's memory "
                          "(64 MB).</H3>\n<form method=post>"));
    EXPECT_THAT(result.out, EndsWith(kPageEnd));
}

// Processor time alone, no memory: a count that never ends.
TEST(OstrelCgiSafety, AStatementWithoutEndStopsAtTheProcessorTimeBound) {
    DataSource source;
    auto result = source.run(
        {}, source.cgi_env({{"OSTREL_CPU_SECONDS", "2"},
                            {"QUERY_STRING", "dsn=demo&PROMPT=&FORMINPUT=1"},
                            {"FORM_SQL",
                             "with recursive c(n) as (select 1 union all select n + 1 from c) "
                             "select count(*) from c"}}));
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("<H3>Stopped: the request used up its processor time "
                                      "(2 s).</H3>\n<form method=post>"));
    EXPECT_THAT(result.out, EndsWith(kPageEnd));
}

// Stopped inside a result table, the page closes the table first. With
// the driver's StepAPI each row is computed as it is fetched, so the bound
// falls while the table is open.
TEST(OstrelCgiSafety, ProcessorTimeUsedUpInsideATableClosesIt) {
    DataSource source;
    source.exec("create table t(v varchar(10)); insert into t values('a'), ('b');");
    const auto stepping = source.dir() / "stepping.ini";
    std::ofstream(stepping) << "[ODBC Data Sources]\ndemo = SQLite3\n\n[demo]\nDriver = SQLite3\n"
                               "StepAPI = 1\nDatabase = "
                            << source.database().string() << "\n";
    Env env = source.cgi_env(
        {{"OSTREL_CPU_SECONDS", "1"},
         {"QUERY_STRING", "dsn=demo&PROMPT="},
         {"FORM_SQL",
          "select v, (with recursive c(n) as (select 1 union all select n + 1 from c where n < "
          "100000000) select count(*) from c) as k from t"}});
    env["ODBCINI"] = stepping.string();
    auto result = source.run({}, env);
    EXPECT_THAT(result.out, HasSubstr("<table border=\"1\""));
    EXPECT_THAT(result.out, HasSubstr("</table>\n<H3>Stopped: the request used up its processor "
                                      "time (1 s).</H3>\n"));
    EXPECT_THAT(result.out, EndsWith(kPageEnd));
}

// iODBC reads the system's /etc/odbc.ini beside the file that ODBCINI
// names: a site that points both ODBCINI and SYSODBCINI at its own file
// keeps the page to the data sources listed there. The system file here is
// the test's own, bound over /etc/odbc.ini in a mount namespace of the
// run's own, so the machine's file is never touched.
TEST(OstrelCgiSafety, OnlyTheSitesOwnDataSourcesAreReached) {
    DataSource site;  // "demo"
    DataSource system("secret");
    system.exec("create table payroll(name varchar(10)); insert into payroll values('Ann');");
    const Env query{{"QUERY_STRING", "dsn=secret&PROMPT=&sql=select+name+from+payroll"}};
    auto run_with_system_file = [&](const Env& env) {
        return testsupport::run_process({"unshare",
                                         {"--mount", "--propagation", "private", "sh", "-c",
                                          "mount --bind \"$1\" /etc/odbc.ini && exec \"$2\"", "sh",
                                          system.odbc_ini(), testsupport::program_path("ostrel")},
                                         env,
                                         "",
                                         site.dir().string()});
    };

    // ODBCINI alone: the system file's data source answers.
    auto open = run_with_system_file(site.cgi_env(query));
    if (open.out.find("Content-Type") != 0)
        GTEST_SKIP() << "no mount namespace of our own (root is needed): " << open.err;
    EXPECT_THAT(open.out, HasSubstr("<td>Ann</td>"));

    // Both variables on the site's file: not found; the site's own answers.
    Env env = site.cgi_env(query);
    env["SYSODBCINI"] = site.odbc_ini();
    auto closed = run_with_system_file(env);
    EXPECT_THAT(closed.out, HasSubstr("SQLSTATE=IM002"));
    EXPECT_THAT(closed.out, Not(HasSubstr("Ann")));
    env["QUERY_STRING"] = "dsn=demo&PROMPT=&sql=select+1";
    EXPECT_THAT(run_with_system_file(env).out, HasSubstr(" 1 row(s) fetched."));
}

// Whatever ends a statement inside its table, the table is closed before
// the diagnostics, so that the page's buttons stand below it.
TEST(OstrelCgiSafety, DiagnosticsStandAfterTheClosedTable) {
    DataSource source;
    source.exec(
        "create table t(id integer, v varchar(255));"
        "insert into t values(1, 'short'); insert into t values(2, printf('%.1200c', 'x'));");
    auto result = source.run({}, source.cgi_env({{"QUERY_STRING", "dsn=demo&PROMPT=&FORMINPUT=1"},
                                                 {"FORM_SQL", "select id, v from t order by id"}}));
    EXPECT_THAT(result.out, HasSubstr("<tr>\n<td>1</td><td>short</td>\n</tr>\n"
                                      "<tr>\n<td>2</td>\n</tr>\n</table>\n"
                                      "<H3>SQLGetData Error</H3>\n"));
    EXPECT_THAT(result.out, EndsWith(kPageEnd));
    // One table, opened and closed once.
    const std::string page = result.out;
    EXPECT_EQ(page.find("<table"), page.rfind("<table"));
    EXPECT_EQ(page.find("</table>"), page.rfind("</table>"));
    EXPECT_LT(page.find("</table>"), page.find("<H3>"));
}

// The refused statement's echo ends at a whole character: the limit of 79
// counts the form-encoded text, in which "é" takes six.
TEST(OstrelCgiSafety, ACutStatementIsShownWithWholeCharacters) {
    DataSource source;
    // 10 + 66 + 3 raw characters: the cut leaves "%C3" of the first "é".
    const std::string query =
        "dsn=demo&PROMPT=&sql=select+%27" + std::string(66, 'a') + "%C3%A9%C3%A9%27";
    auto result = source.run({}, source.cgi_env({{"QUERY_STRING", query}}));
    EXPECT_THAT(result.out, HasSubstr("<H2>Connected</H2>\nselect &#39;" + std::string(66, 'a') +
                                      "<p>SQL statement too long; not executed.\n"));
}

}  // namespace
