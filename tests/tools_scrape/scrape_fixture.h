/*
 * Gives a scraping test throwaway folders, so that a run can write without touching the saved
 * pages. The constructor prepares the folders but no database: a test makes one with createTabla,
 * or goes without on purpose. It then takes options(format), alters what the case needs, hands the
 * result to scrape and searches the collected output with said.
 */
#pragma once
// A copy of the saved fixture pages as a resource folder, a data folder with the app's working
// copy, and the console lines of a run.

#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/tabla_fixture.h"
#include "tools/scrape/scrape_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace toolstest {

class ScrapeFixture : public ::testing::Test {
protected:
    ScrapeFixture() {
        std::filesystem::copy(std::filesystem::path(VELMORA_TOOLS_FIXTURES) / "resources", resources(),
                              std::filesystem::copy_options::recursive);
        // SQLite can create a database file but not the folder around it, so createTabla on the
        // working copy needs this.
        std::filesystem::create_directories(workingCopy().parent_path());
    }
    std::filesystem::path resources() const { return m_dir.path() / "resources"; }
    std::filesystem::path dataDir() const { return m_dir.path() / "data"; }
    std::filesystem::path workingCopy() const { return dataDir() / "support" / "phrases.db"; }

    // Sets the format and both folders; the other fields keep the defaults of ScrapeOptions.
    tools::scrape::ScrapeOptions options(tools::scrape::Format format) const {
        tools::scrape::ScrapeOptions o;
        o.format = format;
        o.resources = resources();
        o.dataDir = dataDir();
        return o;
    }
    tools::scrape::ScrapeReport scrape(const tools::scrape::ScrapeOptions& o) {
        // Lines of several runs in one test add up, so said also finds those of an earlier run.
        return tools::scrape::runScrape(o, [this](std::string_view line) { lines.emplace_back(line); });
    }
    bool said(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> lines;

private:
    testsupport::TempDir m_dir{"velmora-scrape"};
};

}  // namespace toolstest
