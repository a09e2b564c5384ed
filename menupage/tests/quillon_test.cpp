// quillon run as a process, the way a web server or a shell starts it.

#include <filesystem>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "process.h"
#include "temp_dir.h"

namespace {

using testsupport::ProcessResult;
using testsupport::TempDir;

// quillon writes this header first on every run, even when both files are missing. body_lines cuts
// it off by its length.
const char* const kHeader = "Content-type: text/html\n\n";

// One line per block, so that the page reads as a list.
const char* const kTemplate =
    "<template name=\"menu.top\">\n<ul>\n</template>\n"
    "<template name=\"menu.bottom\">\n</ul>\n</template>\n"
    "<template name=\"menu.link.selected\">\n<b>{label}</b>\n</template>\n"
    "<template name=\"menu.link.unselected\">\n{label}\n</template>\n"
    "<template name=\"menu.branch.top\">\n<li level=\"{level}\">{menulink}\n</template>\n"
    "<template name=\"menu.branch.bottom\">\n</li level=\"{level}\">\n</template>\n"
    "<template name=\"menu.leaf\">\n<leaf level=\"{level}\">{menulink}\n</template>\n";

// The first test's expected page shows Page B and E nested under A, and C and D under Page B. It
// also shows the quoted label kept as one label with its space.
const char* const kData =
    "1 0 /a.html A\n"
    "2 1 /b.html \"Page B\"\n"
    "3 2 /c.html C\n"
    "4 2 /d.html D\n"
    "5 1 /e.html E\n"
    "6 0 /f.html F\n";

// A site folder holding the data file and a document root with the template.
struct Site {
    TempDir dir;
    // The data file sits at the folder's top and the template under root/. The default data name
    // resolves against the working directory, and the template resolves against DOCUMENT_ROOT.
    Site() {
        dir.write("menu.dat", kData);
        dir.write("root/menu.tpl", kTemplate);
    }
    std::string path(const std::string& relative = "") const {
        return relative.empty() ? dir.path().string() : (dir.path() / relative).string();
    }
    ProcessResult run(std::vector<std::string> args, std::map<std::string, std::string> env = {},
                      const std::string& cwd = "") const {
        // emplace adds PATH only when the caller gave none. The working directory defaults to the
        // site folder, where the default menu.dat lies.
        env.emplace("PATH", "/usr/bin:/bin");
        return testsupport::run_process({testsupport::program_path("quillon"), std::move(args), env,
                                         "", cwd.empty() ? path() : cwd});
    }
};

// The page without its header, one block per line, blank lines dropped.
std::string body_lines(const std::string& page) {
    // This assumes the page starts with the header, which the caller asserts first. Each kept line
    // is followed by a "|".
    std::string body = page.substr(std::string(kHeader).size()), joined, line;
    std::istringstream lines(body);
    while (std::getline(lines, line))
        if (!line.empty())
            joined += line + "|";
    return joined;
}

TEST(Quillon, DrawsAThreeLevelTreeForALeafAtDepthTwo) {
    Site site;
    // With no options, both files come from the defaults. REQUEST_URI selects C, which is drawn
    // bold through menu.link.selected.
    auto result = site.run({}, {{"DOCUMENT_ROOT", site.path("root")}, {"REQUEST_URI", "/c.html"}});
    EXPECT_EQ(result.status, 0);
    ASSERT_TRUE(result.out.starts_with(kHeader)) << result.out;
    EXPECT_EQ(body_lines(result.out),
              "<ul>|"
              "<li level=\"1\">A|"
              "<li level=\"2\">Page B|"
              "<leaf level=\"2\"><b>C</b>|"
              "<leaf level=\"2\">D|"
              "</li level=\"1\">|"
              "<leaf level=\"1\">E|"
              "</li level=\"0\">|"
              "<leaf level=\"0\">F|"
              "</ul>|");
    EXPECT_EQ(result.err, "");
}

TEST(Quillon, OptionsWinOverTheEnvironment) {
    Site site;
    site.dir.write("other.dat", "1 0 /x.html X\n");
    // other.tpl has only menu.leaf, so every other block renders empty and the single entry X is
    // the whole body.
    site.dir.write("root/other.tpl", "<template name=\"menu.leaf\">\nother {label}\n</template>\n");
    std::map<std::string, std::string> env = {{"DOCUMENT_ROOT", site.path("root")},
                                              {"REQUEST_URI", "/c.html"},
                                              {"QUILLON_SITEMAP", "menu.dat"},
                                              {"QUILLON_TEMPLATE", "menu.tpl"}};
    auto from_env = site.run({}, env);
    EXPECT_NE(from_env.out.find("<b>C</b>"), std::string::npos);

    auto from_options =
        site.run({"-config", "other.dat", "-template", "other.tpl", "-url", "/x.html"}, env);
    EXPECT_EQ(from_options.out, std::string(kHeader) + "other X\n");
    EXPECT_EQ(from_options.status, 0);

    // The environment names files when no option does.
    auto env_files = site.run({}, {{"DOCUMENT_ROOT", site.path("root")},
                                   {"QUILLON_SITEMAP", "other.dat"},
                                   {"QUILLON_TEMPLATE", "other.tpl"}});
    EXPECT_EQ(env_files.out, std::string(kHeader) + "other X\n");
}

// Apache's mod_cgi hands a query string without "=" to the program as its
// arguments: the visitor's words name no data file, while a site's
// wrapper keeps its own options.
TEST(Quillon, TheVisitorsSearchWordsAreNoOptions) {
    Site site;
    site.dir.write("other.dat", "1 0 /x.html X\n");
    std::map<std::string, std::string> env = {{"DOCUMENT_ROOT", site.path("root")},
                                              {"REQUEST_URI", "/c.html"},
                                              {"GATEWAY_INTERFACE", "CGI/1.1"}};
    const std::string other = site.path("other.dat");
    // The arguments match the query string's words split at "+". Under GATEWAY_INTERFACE they are
    // dropped, and the default menu.dat is read.
    env["QUERY_STRING"] = "-config+" + other;
    auto visitor = site.run({"-config", other}, env);
    EXPECT_NE(visitor.out.find("<b>C</b>"), std::string::npos) << visitor.out;
    // No "X" occurs in menu.dat's labels or the template's markup, so any X could only come from
    // other.dat.
    EXPECT_EQ(visitor.out.find("X"), std::string::npos) << visitor.out;

    // A query string with "=" carries no search words, so the same arguments are kept and
    // other.dat is read.
    env["QUERY_STRING"] = "from=home";
    auto wrapper = site.run({"-config", other}, env);
    EXPECT_NE(wrapper.out.find("X"), std::string::npos) << wrapper.out;
}

struct UrlCase {
    std::vector<std::string> args;
    const char* selected;  // the label drawn as selected, or "" for none
};

TEST(Quillon, UrlComesFromTheLastUsableUrlOption) {
    Site site;
    std::map<std::string, std::string> env = {{"DOCUMENT_ROOT", site.path("root")},
                                              {"REQUEST_URI", "/a.html"}};
    // These are traced through read_request's loop, which stops before the last position. {"-url"}
    // and {"-config"} give argc 2, so the loop never runs and REQUEST_URI's /a.html stays. In
    // {"-url","-url","/f.html"}, i=1 first sets the URL to "-url", then i=2 sets it to /f.html.
    const UrlCase cases[] = {
        {{"-url", "/b.html"}, "Page B"},
        {{"-url"}, "A"},                                // last position: no value, ignored
        {{"-url", "/f.html", "-url", "/e.html"}, "E"},  // repeated: the last value
        {{"-url", "-url", "/f.html"}, "F"},             // a value is examined as an option too
        {{"-config"}, "A"},
    };
    for (const auto& c : cases) {
        auto result = site.run(c.args, env);
        // The selected label is the one that the menu.link.selected block wraps in <b>.
        EXPECT_NE(result.out.find(std::string("<b>") + c.selected + "</b>"), std::string::npos)
            << testing::PrintToString(c.args) << result.out;
    }
}

TEST(Quillon, DefaultsReadTheDataFileHereAndTheTemplateUnderTheRoot) {
    Site site;
    // No DOCUMENT_ROOT: the current directory is the root.
    site.dir.write("menu.tpl", "<template name=\"menu.leaf\">\nhere {label}\n</template>\n");
    // With no DOCUMENT_ROOT and no URL, both files resolve in the site folder. Its only block,
    // menu.leaf, draws the two top-level entries A and F, and neither is selected.
    auto no_root = site.run({}, {});
    EXPECT_EQ(no_root.out, std::string(kHeader) + "here A\nhere F\n");
    // An empty DOCUMENT_ROOT counts as unset, never as "/".
    auto empty_root = site.run({}, {{"DOCUMENT_ROOT", ""}});
    EXPECT_EQ(empty_root.out, no_root.out);
    // No URL at all: nothing selected, and the miss is reported.
    EXPECT_EQ(no_root.err, "Node  doesn't exist in our tree.\n");
}

TEST(Quillon, MissingFilesStillGiveTheHeaderAndStatusZero) {
    Site site;
    // Without blocks every render is empty, so only the header is written.
    auto no_template = site.run({"-template", "absent.tpl", "-url", "/c.html"},
                                {{"DOCUMENT_ROOT", site.path("root")}});
    EXPECT_EQ(no_template.out, kHeader);
    EXPECT_EQ(no_template.status, 0);

    auto no_data = site.run({"-config", "absent.dat", "-url", "/c.html"},
                            {{"DOCUMENT_ROOT", site.path("root")}});
    // An absent data file leaves the tree empty. menu.top and menu.bottom still render, and the
    // URL is reported as missing on stderr.
    EXPECT_EQ(no_data.out, std::string(kHeader) + "<ul>\n</ul>\n");
    EXPECT_EQ(no_data.err, "Node /c.html doesn't exist in our tree.\n");
    EXPECT_EQ(no_data.status, 0);

    // With no DOCUMENT_ROOT, "b" resolves against the site folder, where neither "a" nor "b"
    // exists.
    auto nothing = site.run({"-config", "a", "-template", "b"}, {});
    EXPECT_EQ(nothing.out, kHeader);
    EXPECT_EQ(nothing.status, 0);
}

TEST(Quillon, DebugLinesShowTheRequestEscaped) {
    Site site;
    std::string url = "/c.html?q=<script>&x=\"'";
    // An empty QUILLON_DEBUG still counts, because only its presence is tested.
    auto result =
        site.run({"-url", url}, {{"DOCUMENT_ROOT", site.path("root")}, {"QUILLON_DEBUG", ""}});
    // The four debug lines come before the menu's first block, with the URL's <, >, &, " and '
    // escaped, and they name the default files. CWD is the site folder, which is run's default
    // working directory.
    std::string expected_debug = std::string(kHeader) +
                                 "URL: /c.html?q=&lt;script&gt;&amp;x=&quot;&#39;<br>\n"
                                 "CWD: " +
                                 site.path() +
                                 "<br>\n"
                                 "Template_File: menu.tpl<br>\n"
                                 "Config File: menu.dat<br>\n"
                                 "<ul>\n";
    EXPECT_EQ(result.out.substr(0, expected_debug.size()), expected_debug);
    EXPECT_EQ(result.out.find("<script>"), std::string::npos);

    auto quiet = site.run({"-url", url}, {{"DOCUMENT_ROOT", site.path("root")}});
    // Without QUILLON_DEBUG no "<br>" appears, because no template block contains one.
    EXPECT_EQ(quiet.out.find("<br>"), std::string::npos);
}

TEST(Quillon, DebugLineShowsALongCurrentDirectoryWhole) {
    Site site;
    std::string deep = site.path();
    for (int i = 0; i < 40; ++i)
        deep += "/directory-with-a-long-name-" + std::to_string(i);
    std::filesystem::create_directories(deep);
    // About 30 characters for each of 40 levels put the path past 1024. current_directory's
    // 256-byte buffer must therefore double at least three times (256, 512, 1024, 2048) before
    // getcwd fits the path.
    ASSERT_GT(deep.size(), 1024u);
    auto result = site.run({}, {{"QUILLON_DEBUG", "1"}}, deep);
    EXPECT_NE(result.out.find("CWD: " + deep + "<br>\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.status, 0);
}

}  // namespace
