#pragma once
// A copy of the saved fixture pages as a resource folder, a data folder with the app's working
// copy, and the lines of a run as the programs print them.

#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/collected_output.h"
#include "tests/tools_content_db/tabla_fixture.h"
#include "tools/scrape/scrape_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace toolstest {

class ScrapeFixture : public ::testing::Test {
protected:
    ScrapeFixture() {
        std::filesystem::copy(std::filesystem::path(VELMORA_TOOLS_FIXTURES) / "resources", resources(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(workingCopy().parent_path());
    }
    std::filesystem::path resources() const { return m_dir.path() / "resources"; }
    std::filesystem::path dataDir() const { return m_dir.path() / "data"; }
    std::filesystem::path workingCopy() const { return dataDir() / "support" / "phrases.db"; }
    std::filesystem::path scratch() const { return m_dir.path(); }

    tools::scrape::ScrapeOptions options(tools::scrape::Format format) const {
        tools::scrape::ScrapeOptions o;
        o.format = format;
        o.resources = resources();
        o.dataDir = dataDir();
        return o;
    }
    tools::scrape::ScrapeReport scrape(const tools::scrape::ScrapeOptions& o, bool quiet = false) {
        return tools::scrape::runScrape(o, printed.output(quiet));
    }
    // On either stream.
    bool said(std::string_view text) const { return printed.said(text); }

    CollectedOutput printed;

private:
    testsupport::TempDir m_dir{"velmora-scrape"};
};

}  // namespace toolstest
