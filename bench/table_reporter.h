#pragma once
// Collects the results of the benchmarks, named "section|what@data base", and prints them as one
// table:
// a row per measure, a column per data base, and how the cost grew between the two largest
// synthetic data bases.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace dietrix::bench {

class TableReporter : public benchmark::BenchmarkReporter {
  public:
    // `columns`: the data base labels in table order; `growthFrom`, `growthTo`: the two whose
    // ratio the last column shows.
    TableReporter(std::vector<std::string> columns, std::string growthFrom, std::string growthTo)
        : columns_(std::move(columns)), from_(std::move(growthFrom)), to_(std::move(growthTo)) {}

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

    // A measured value (nanoseconds of processor time) from outside Google Benchmark.
    void add(const std::string& section, const std::string& row, const std::string& column,
             double ns);
    // Prints the table to standard output.
    void print() const;

  private:
    struct Row {
        std::string section, name;
        std::map<std::string, double> ns;
        std::map<std::string, std::string> errors;
    };
    Row& row(const std::string& section, const std::string& name);

    std::vector<std::string> columns_;
    std::string from_, to_;
    std::vector<Row> rows_;
};

}  // namespace dietrix::bench
