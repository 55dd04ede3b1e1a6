#include "bench/table_reporter.h"

#include <cstdio>

namespace dietrix::bench {

namespace {

std::string shown(double ns) {
    char buf[32];
    const double us = ns / 1000.0;
    if (us < 10) {
        std::snprintf(buf, sizeof buf, "%.2f", us);
    } else if (us < 1000) {
        std::snprintf(buf, sizeof buf, "%.1f", us);
    } else {
        std::snprintf(buf, sizeof buf, "%.0f", us);
    }
    return buf;
}

double toNs(double v, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return v;
        case benchmark::kMicrosecond:
            return v * 1e3;
        case benchmark::kMillisecond:
            return v * 1e6;
        case benchmark::kSecond:
            return v * 1e9;
    }
    return v;
}

}  // namespace

TableReporter::Row& TableReporter::row(const std::string& section, const std::string& name) {
    for (Row& r : rows_) {
        if (r.section == section && r.name == name) return r;
    }
    rows_.push_back(Row{section, name, {}, {}});
    return rows_.back();
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        const size_t at = name.rfind('@');
        const std::string column = at == std::string::npos ? "" : name.substr(at + 1);
        const std::string full = name.substr(0, at);
        const size_t bar = full.find('|');
        const std::string section = bar == std::string::npos ? "" : full.substr(0, bar);
        const std::string what = bar == std::string::npos ? full : full.substr(bar + 1);
        Row& r = row(section, what);
        if (run.error_occurred) {
            r.errors[column] = run.error_message;
        } else {
            r.ns[column] = toNs(run.GetAdjustedCPUTime(), run.time_unit);
        }
    }
}

void TableReporter::add(const std::string& section, const std::string& name,
                        const std::string& column, double ns) {
    row(section, name).ns[column] = ns;
}

void TableReporter::print() const {
    const int nameWidth = 40, colWidth = 11;
    std::printf("%-*s", nameWidth, "processor time per run, microseconds");
    for (const std::string& c : columns_) std::printf("%*s", colWidth, c.c_str());
    std::printf("%*s\n", colWidth, "growth");
    std::string section;
    for (const Row& r : rows_) {
        if (r.section != section) {
            section = r.section;
            std::printf("%s\n", section.c_str());
        }
        std::printf("  %-*s", nameWidth - 2, r.name.c_str());
        double any = -1;
        for (const std::string& c : columns_) {
            auto it = r.ns.find(c);
            auto any_ = r.ns.find("any");
            if (it != r.ns.end()) {
                std::printf("%*s", colWidth, shown(it->second).c_str());
            } else if (any_ != r.ns.end() && any < 0) {
                any = any_->second;
                std::printf("%*s", colWidth, shown(any).c_str());
            } else if (r.errors.count(c)) {
                std::printf("%*s", colWidth, "error");
            } else {
                std::printf("%*s", colWidth, "-");
            }
        }
        auto a = r.ns.find(from_), b = r.ns.find(to_);
        if (a != r.ns.end() && b != r.ns.end() && a->second > 0) {
            char growth[32];
            std::snprintf(growth, sizeof growth, "x%.2f", b->second / a->second);
            std::printf("%*s", colWidth, growth);
        }
        std::printf("\n");
        for (const auto& [column, message] : r.errors) {
            std::printf("    %s: %s\n", column.c_str(), message.c_str());
        }
    }
}

}  // namespace dietrix::bench
