#include "reports/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "common/numbers.h"

namespace dietrix::reports {

namespace {

constexpr double kMargin = 54;  // three quarters of an inch
constexpr double kBodySize = 10.5;
constexpr double kRowPad = 3;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kInk{0.10, 0.10, 0.12};
constexpr Rgb kGrey{0.45, 0.45, 0.48};
constexpr Rgb kRule{0.70, 0.70, 0.72};
constexpr Rgb kHeaderFill{0.90, 0.92, 0.95};
constexpr Rgb kStripe{0.965, 0.97, 0.98};
constexpr Rgb kAccent{0.16, 0.38, 0.62};
constexpr Rgb kLow{0.85, 0.50, 0.20};
constexpr Rgb kHigh{0.30, 0.55, 0.30};
constexpr Rgb kMark{0.75, 0.15, 0.15};
constexpr Rgb kShades[3] = {{0.62, 0.76, 0.90}, {0.95, 0.72, 0.35}, {0.55, 0.70, 0.45}};

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

enum class Font { Body, Bold, Small, Italic, Heading, Title, Mono };

class Pdf {
  public:
    Pdf(std::string& out, PageSize size)
        : width_(size == PageSize::A4 ? 595.276 : 612),
          height_(size == PageSize::A4 ? 841.89 : 792) {
        surface_ = cairo_pdf_surface_create_for_stream(appendToString, &out, width_, height_);
        cr_ = cairo_create(surface_);
        layout_ = pango_cairo_create_layout(cr_);
        // Font sizes in points of the page (pango would take 96 units to the inch).
        pango_cairo_context_set_resolution(pango_layout_get_context(layout_), 72);
        pango_layout_context_changed(layout_);
        for (int f = 0; f <= static_cast<int>(Font::Mono); ++f)
            fonts_[f] = makeFont(static_cast<Font>(f));
        y_ = kMargin;
    }
    ~Pdf() {
        g_object_unref(layout_);
        for (PangoFontDescription* f : fonts_) pango_font_description_free(f);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Pdf(const Pdf&) = delete;
    Pdf& operator=(const Pdf&) = delete;

    void setTitle(const std::string& title) {
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Dietrix");
    }

    void finish(const std::string& footer) {
        drawFooter(footer);
        cairo_show_page(cr_);
        cairo_surface_finish(surface_);
        cairo_status_t st = cairo_surface_status(surface_);
        if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(st));
    }

    double left() const { return kMargin; }
    double right() const { return width_ - kMargin; }
    double contentWidth() const { return width_ - 2 * kMargin; }
    double bottom() const { return height_ - kMargin - 14; }
    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    void advance(double dy) { y_ += dy; }

    // Starts a new page when less than `h` points are left on this one; true when it did.
    bool ensure(double h, const std::string& footer) {
        if (y_ + h <= bottom() || y_ <= kMargin + 1) return false;
        drawFooter(footer);
        cairo_show_page(cr_);
        ++page_;
        y_ = kMargin;
        return true;
    }

    // Lays out `text` in `font`, `width` wide (0: no wrap); returns its size.
    std::pair<double, double> measure(const std::string& text, Font font, double width = 0,
                                      bool ellipsize = false) {
        setText(text, font, width, ellipsize);
        int w = 0, h = 0;
        pango_layout_get_size(layout_, &w, &h);
        return {w / double(PANGO_SCALE), h / double(PANGO_SCALE)};
    }

    // Draws text with its top at y; align right within `width` when asked. Returns the height.
    double text(const std::string& text, double x, double y, Font font, Rgb colour = kInk,
                double width = 0, bool alignRight = false, bool ellipsize = false) {
        auto [w, h] = measure(text, font, alignRight ? 0 : width, ellipsize);
        if (alignRight && width > 0 && w > width) {
            setText(text, font, width, true);
            w = width;
        }
        double dx = alignRight && width > 0 ? width - w : 0;
        setColour(colour);
        cairo_move_to(cr_, x + dx, y);
        pango_cairo_show_layout(cr_, layout_);
        cairo_new_path(cr_);  // no current point may join the next figure to this text
        return h;
    }

    double lineHeight(Font font) { return measure("Ag", font).second; }

    void setColour(Rgb c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
    void fillRect(double x, double y, double w, double h, Rgb c) {
        setColour(c);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_fill(cr_);
    }
    void strokeRect(double x, double y, double w, double h, Rgb c, double lw = 0.6) {
        setColour(c);
        cairo_set_line_width(cr_, lw);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_stroke(cr_);
    }
    void line(double x1, double y1, double x2, double y2, Rgb c, double lw = 0.6,
              bool dashed = false) {
        setColour(c);
        cairo_set_line_width(cr_, lw);
        if (dashed) {
            const double dash[] = {3, 2};
            cairo_set_dash(cr_, dash, 2, 0);
        }
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
    void dot(double x, double y, double r, Rgb c) {
        setColour(c);
        cairo_arc(cr_, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr_);
    }
    cairo_t* cr() { return cr_; }

  private:
    PangoFontDescription* makeFont(Font f) {
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, f == Font::Mono ? "DejaVu Sans Mono" : "DejaVu Sans");
        double size = kBodySize;
        switch (f) {
            case Font::Bold:
                pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
                break;
            case Font::Small:
                size = 8.5;
                break;
            case Font::Italic:
                size = 9;
                pango_font_description_set_style(d, PANGO_STYLE_OBLIQUE);
                break;
            case Font::Heading:
                size = 15;
                pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
                break;
            case Font::Title:
                size = 22;
                pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
                break;
            case Font::Mono:
                size = 9.5;
                break;
            default:
                break;
        }
        pango_font_description_set_size(d, static_cast<int>(size * PANGO_SCALE));
        return d;
    }

    void setText(const std::string& text, Font font, double width, bool ellipsize) {
        pango_layout_set_font_description(layout_, fonts_[static_cast<int>(font)]);
        pango_layout_set_width(layout_, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
        pango_layout_set_ellipsize(layout_, ellipsize ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    }

    void drawFooter(const std::string& footer) {
        double fy = height_ - kMargin;
        line(left(), fy - 4, right(), fy - 4, kRule, 0.5);
        text(footer, left(), fy, Font::Small, kGrey, contentWidth() - 60, false, true);
        text("Page " + std::to_string(page_), left(), fy, Font::Small, kGrey, contentWidth(), true);
    }

    double width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoLayout* layout_ = nullptr;
    PangoFontDescription* fonts_[static_cast<int>(Font::Mono) + 1] = {};
    double y_ = 0;
    int page_ = 1;
};

class PdfRenderer {
  public:
    PdfRenderer(Pdf& pdf, std::string footer) : pdf_(pdf), footer_(std::move(footer)) {}

    void operator()(const Heading& h) {
        double lh = pdf_.lineHeight(Font::Heading);
        pdf_.ensure(lh + 80, footer_);  // a heading never stands alone at the foot of a page
        pdf_.advance(pdf_.text(h.text, pdf_.left(), pdf_.y(), Font::Heading, kAccent) + 2);
        pdf_.line(pdf_.left(), pdf_.y(), pdf_.right(), pdf_.y(), kAccent, 0.8);
        pdf_.advance(5);
    }

    void operator()(const Paragraphs& p) {
        Font font = p.preformatted ? Font::Mono : Font::Body;
        for (const std::string& line : p.lines) {
            std::string text = line.empty() ? " " : line;
            double h = pdf_.measure(text, font, pdf_.contentWidth()).second;
            pdf_.ensure(h, footer_);
            pdf_.text(text, pdf_.left(), pdf_.y(), font, kInk, pdf_.contentWidth());
            pdf_.advance(h + (p.preformatted ? 0 : 3));
        }
    }

    void operator()(const Facts& f) {
        double labelWidth = 0;
        for (const auto& [label, value] : f.items) {
            labelWidth = std::max(labelWidth, pdf_.measure(label, Font::Bold).first);
        }
        labelWidth = std::min(labelWidth + 12, pdf_.contentWidth() / 2);
        for (const auto& [label, value] : f.items) {
            double vw = pdf_.contentWidth() - labelWidth;
            double h =
                std::max(pdf_.measure(value, Font::Body, vw).second, pdf_.lineHeight(Font::Body));
            pdf_.ensure(h, footer_);
            pdf_.text(label, pdf_.left(), pdf_.y(), Font::Bold, kInk, labelWidth - 8, false, true);
            pdf_.text(value, pdf_.left() + labelWidth, pdf_.y(), Font::Body, kInk, vw);
            pdf_.advance(h + 1.5);
        }
    }

    void operator()(const Table& t) {
        if (!t.inDocument || t.columns.empty()) return;
        size_t n = t.columns.size();
        std::vector<double> width(n, 0);
        for (size_t c = 0; c < n; ++c) {
            width[c] = std::max(pdf_.measure(t.columns[c].heading, Font::Bold).first,
                                pdf_.measure(t.columns[c].unit, Font::Small).first);
        }
        for (const TableRow& row : t.rows) {
            if (row.kind == TableRow::Group || row.kind == TableRow::Detail) continue;
            Font f = row.kind == TableRow::Total ? Font::Bold : Font::Body;
            for (size_t c = 0; c < n && c < row.cells.size(); ++c) {
                width[c] = std::max(width[c], pdf_.measure(row.cells[c], f).first);
            }
        }
        constexpr double kGap = 10;
        double total = kGap * double(n - 1);
        for (double w : width) total += w;
        if (total > pdf_.contentWidth()) {  // the left-aligned columns (names) give way
            double leftSum = 0;
            for (size_t c = 0; c < n; ++c) {
                if (t.columns[c].align == Align::Left) leftSum += width[c];
            }
            double scale = std::max(0.2, (leftSum - (total - pdf_.contentWidth())) / leftSum);
            for (size_t c = 0; c < n; ++c) {
                if (t.columns[c].align == Align::Left) width[c] *= scale;
            }
        }
        std::vector<double> x(n);
        double cx = pdf_.left();
        for (size_t c = 0; c < n; ++c) {
            x[c] = cx;
            cx += width[c] + kGap;
        }
        double tableRight = std::min(pdf_.right(), cx - kGap + 3);
        double lh = pdf_.lineHeight(Font::Body) + kRowPad;
        bool anyUnit = std::any_of(t.columns.begin(), t.columns.end(),
                                   [](const Column& c) { return !c.unit.empty(); });
        double headH =
            pdf_.lineHeight(Font::Bold) + (anyUnit ? pdf_.lineHeight(Font::Small) : 0) + 4;

        auto header = [&] {
            pdf_.fillRect(pdf_.left() - 3, pdf_.y(), tableRight - pdf_.left() + 3, headH,
                          kHeaderFill);
            for (size_t c = 0; c < n; ++c) {
                bool r = t.columns[c].align == Align::Right;
                double hy = pdf_.y() + 2;
                hy +=
                    pdf_.text(t.columns[c].heading, x[c], hy, Font::Bold, kInk, width[c], r, true);
                if (!t.columns[c].unit.empty()) {
                    pdf_.text(t.columns[c].unit, x[c], hy, Font::Small, kGrey, width[c], r, true);
                }
            }
            pdf_.advance(headH + 1);
        };
        if (!t.title.empty()) {
            pdf_.ensure(pdf_.lineHeight(Font::Bold) + headH + 3 * lh, footer_);
            pdf_.advance(pdf_.text(t.title, pdf_.left(), pdf_.y(), Font::Bold) + 3);
        }
        pdf_.ensure(headH + 2 * lh, footer_);
        header();
        int stripe = 0;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const TableRow& row = t.rows[i];
            // A group title keeps at least its first row with it, a row its detail line.
            double need = row.kind == TableRow::Group ? 2 * lh : lh;
            if (row.kind != TableRow::Detail && i + 1 < t.rows.size() &&
                t.rows[i + 1].kind == TableRow::Detail) {
                need += pdf_.lineHeight(Font::Small) * 2;
            }
            if (pdf_.ensure(need, footer_)) header();
            if (row.kind == TableRow::Group) {
                pdf_.advance(2);
                pdf_.text(row.cells.empty() ? "" : row.cells[0], pdf_.left(), pdf_.y(), Font::Bold,
                          kAccent, pdf_.contentWidth(), false, true);
                pdf_.advance(lh);
                stripe = 0;
                continue;
            }
            if (row.kind == TableRow::Detail) {
                // Under the row above, on its stripe, indented and wrapped to the table.
                const std::string text = row.cells.empty() ? "" : row.cells[0];
                const double indent = 8;
                const double w = std::max(40.0, tableRight - pdf_.left() - indent);
                double h = pdf_.measure(text, Font::Small, w).second + kRowPad / 2;
                if (stripe % 2 == 0) {
                    pdf_.fillRect(pdf_.left() - 3, pdf_.y() - 0.5, tableRight - pdf_.left() + 3,
                                  h + 0.5, kStripe);
                }
                pdf_.text(text, pdf_.left() + indent, pdf_.y(), Font::Small, kGrey, w);
                pdf_.advance(h);
                continue;
            }
            if (row.kind == TableRow::Total) {
                pdf_.line(pdf_.left() - 3, pdf_.y() + 0.5, tableRight, pdf_.y() + 0.5, kInk, 0.8);
                pdf_.advance(1.5);
            } else if (stripe++ % 2 == 1) {
                pdf_.fillRect(pdf_.left() - 3, pdf_.y(), tableRight - pdf_.left() + 3, lh, kStripe);
            }
            Font f = row.kind == TableRow::Total ? Font::Bold : Font::Body;
            for (size_t c = 0; c < n && c < row.cells.size(); ++c) {
                pdf_.text(row.cells[c], x[c], pdf_.y() + kRowPad / 2, f, kInk, width[c],
                          t.columns[c].align == Align::Right, true);
            }
            pdf_.advance(lh);
        }
        pdf_.line(pdf_.left() - 3, pdf_.y(), tableRight, pdf_.y(), kRule, 0.5);
        pdf_.advance(4);
    }

    void operator()(const PercentBars& p) {
        const double gap = 8;
        double labelW = pdf_.measure("Nutrient", Font::Bold).first;
        double valueW = pdf_.measure("Allowance", Font::Bold).first;
        double percentW = pdf_.measure("% Allow.", Font::Bold).first;
        for (const PercentBar& row : p.rows) {
            labelW = std::max(labelW, pdf_.measure(row.label, Font::Body).first);
            valueW = std::max({valueW, pdf_.measure(row.total, Font::Body).first,
                               pdf_.measure(row.allowance, Font::Body).first});
            percentW = std::max(percentW, pdf_.measure(row.percentText, Font::Bold).first);
        }
        labelW = std::min(labelW, 150.0);
        valueW = std::min(valueW, 90.0);
        const double barX = pdf_.left() + labelW + 2 * valueW + percentW + 4 * gap;
        const double barW = pdf_.right() - barX;
        const double lh = pdf_.lineHeight(Font::Body) + kRowPad;
        const double noteH = pdf_.lineHeight(Font::Italic);
        auto scaleX = [&](double percent) {
            return barX + std::min(percent, p.scaleMax) / p.scaleMax * barW;
        };
        auto header = [&] {
            double h = pdf_.lineHeight(Font::Bold) + 4;
            pdf_.fillRect(pdf_.left() - 3, pdf_.y(), pdf_.right() - pdf_.left() + 3, h,
                          kHeaderFill);
            double hy = pdf_.y() + 2;
            double cx = pdf_.left();
            pdf_.text("Nutrient", cx, hy, Font::Bold);
            cx += labelW + gap;
            pdf_.text("Total", cx, hy, Font::Bold, kInk, valueW, true);
            cx += valueW + gap;
            pdf_.text("Allowance", cx, hy, Font::Bold, kInk, valueW, true);
            cx += valueW + gap;
            pdf_.text("% Allow.", cx, hy, Font::Bold, kInk, percentW, true);
            for (int j = 0; j <= 4; ++j) {
                double v = p.scaleMax * j / 4;
                std::string label = numberTextBare(v);
                double w = pdf_.measure(label, Font::Small).first;
                double lx = std::clamp(scaleX(v) - w / 2, barX, pdf_.right() - w);
                pdf_.text(label, lx, hy + 1, Font::Small, kGrey);
            }
            pdf_.advance(h + 1);
        };
        if (!p.title.empty()) {
            pdf_.ensure(pdf_.lineHeight(Font::Bold) + 4 * lh, footer_);
            pdf_.advance(pdf_.text(p.title, pdf_.left(), pdf_.y(), Font::Bold) + 3);
        }
        pdf_.ensure(4 * lh, footer_);
        header();
        int stripe = 0;
        for (const PercentBar& row : p.rows) {
            double h = lh + (row.note.empty() ? 0 : noteH);
            if (pdf_.ensure(h, footer_)) header();
            double top = pdf_.y();
            if (stripe++ % 2 == 1)
                pdf_.fillRect(pdf_.left() - 3, top, pdf_.right() - pdf_.left() + 3, h, kStripe);
            double ty = top + kRowPad / 2, cx = pdf_.left();
            pdf_.text(row.label, cx, ty, Font::Body, kInk, labelW, false, true);
            cx += labelW + gap;
            pdf_.text(row.total, cx, ty, Font::Body, kInk, valueW, true);
            cx += valueW + gap;
            pdf_.text(row.allowance, cx, ty, Font::Body, kInk, valueW, true);
            cx += valueW + gap;
            pdf_.text(row.percentText, cx, ty, Font::Bold, kInk, percentW, true);
            // Grid lines at the scale marks, the bar, then the 100 % line over it.
            for (int j = 1; j <= 3; j += 2) {
                double gx = scaleX(p.scaleMax * j / 4);
                pdf_.line(gx, top, gx, top + lh, kRule, 0.3);
            }
            if (row.percent > 0) {
                Rgb colour = row.percent < 50 ? kLow : row.percent > 150 ? kHigh : kAccent;
                pdf_.fillRect(barX, top + 3, scaleX(row.percent) - barX, lh - 6, colour);
                if (row.percent > p.scaleMax) {  // cut at the scale: an arrow head says so
                    cairo_t* cr = pdf_.cr();
                    pdf_.setColour(kInk);
                    cairo_move_to(cr, pdf_.right() - 5, top + 3);
                    cairo_line_to(cr, pdf_.right(), top + lh / 2);
                    cairo_line_to(cr, pdf_.right() - 5, top + lh - 3);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
            }
            double hx = scaleX(100);
            pdf_.line(hx, top, hx, top + lh, kMark, 1.1);
            if (!row.note.empty()) {
                pdf_.text(row.note, pdf_.left() + 10, top + lh - 1, Font::Italic, kMark,
                          barX - pdf_.left() - 10, false, true);
            }
            pdf_.advance(h);
        }
        pdf_.line(pdf_.left() - 3, pdf_.y(), pdf_.right(), pdf_.y(), kRule, 0.5);
        pdf_.advance(2);
        pdf_.text("The red line marks 100 % of the allowance; bars end at " +
                      numberTextBare(p.scaleMax) + " %.",
                  pdf_.left(), pdf_.y(), Font::Italic, kGrey);
        pdf_.advance(noteH + 4);
    }

    void operator()(const StackedChart& s) { stacked({&s}); }

    // One stacked chart, or two beside each other on the same band of the page.
    void stacked(const std::vector<const StackedChart*>& charts) {
        const double chartH = 190, colW = 68, colGap = 50;
        const double titleH = pdf_.lineHeight(Font::Bold);
        const double labelH = pdf_.lineHeight(Font::Body);
        const double noteH = pdf_.lineHeight(Font::Italic) * 2 + 2;
        pdf_.ensure(titleH + chartH + 2 * labelH + noteH + 12, footer_);
        const double top = pdf_.y();
        const double bandW = pdf_.contentWidth() / double(charts.size());
        double lowest = top;
        for (size_t k = 0; k < charts.size(); ++k) {
            const StackedChart& s = *charts[k];
            const double left = pdf_.left() + bandW * double(k);
            double y = top + pdf_.text(s.title, left, top, Font::Bold, kInk, bandW - 10) + 6;
            double scale = 0;
            for (const StackedColumn& c : s.columns) {
                double sum = 0;
                for (const Segment& seg : c.segments) sum += std::max(0.0, seg.share);
                scale = std::max(scale, sum);
            }
            if (scale <= 0) scale = 1;
            const double base = y + chartH;
            const double x0 = left + 20;
            pdf_.line(left, base,
                      std::min(left + bandW - 10, x0 + double(s.columns.size()) * (colW + colGap)),
                      base, kInk, 0.8);
            for (size_t i = 0; i < s.columns.size(); ++i) {
                const StackedColumn& c = s.columns[i];
                double x = x0 + double(i) * (colW + colGap);
                double yTop = base;
                for (const Segment& seg : c.segments) {
                    double h = std::max(0.0, seg.share) / scale * chartH;
                    double sy = yTop - h;
                    if (seg.missing) {
                        pdf_.strokeRect(x, sy, colW, h, kGrey, 0.6);
                    } else {
                        pdf_.fillRect(x, sy, colW, h, kShades[std::clamp(seg.shade, 0, 2)]);
                        pdf_.strokeRect(x, sy, colW, h, {1, 1, 1}, 0.8);
                    }
                    std::string label =
                        seg.missing
                            ? "No data for " + seg.label
                            : seg.label + " " + numberTextBare(roundHalfAway(seg.share)) + " %";
                    double sh = pdf_.lineHeight(Font::Small);
                    // A segment too thin for its label gets it beside the column.
                    if (h >= labelH && !seg.missing) {
                        double tw = pdf_.measure(label, Font::Small, colW - 2).first;
                        pdf_.text(label, x + (colW - tw) / 2, sy + (h - sh) / 2, Font::Small, kInk,
                                  colW - 2);
                    } else if (h > 0 || seg.missing) {
                        pdf_.text(label, x + colW + 3, sy + h / 2 - sh / 2, Font::Small, kGrey,
                                  colGap - 6);
                    }
                    yTop = sy;
                }
                double tw = pdf_.measure(c.label, Font::Bold).first;
                pdf_.text(c.label, x + (colW - tw) / 2, base + 3, Font::Bold);
                if (!c.total.empty()) {
                    double w = pdf_.measure(c.total, Font::Body).first;
                    pdf_.text(c.total, x + (colW - w) / 2, base + 3 + labelH, Font::Body, kGrey);
                }
            }
            double end = base + 3 + 2 * labelH + 4;
            if (!s.note.empty())
                end += pdf_.text(s.note, left, end, Font::Italic, kGrey, bandW - 10) + 2;
            lowest = std::max(lowest, end);
        }
        pdf_.setY(lowest + 6);
    }

    void operator()(const GoalChart& c) {
        const double labelW = 110, gap = 8, barH = 7;
        double colW = 50;
        for (const std::string* h : {&c.actualHeading, &c.goalHeading, &c.percentHeading}) {
            colW = std::max(colW, pdf_.measure(*h, Font::Bold).first + 10);
        }
        for (const GoalRow& r : c.rows) {
            for (const std::string* t : {&r.actualText, &r.goalText, &r.percentText}) {
                colW = std::max(colW, pdf_.measure(*t, Font::Body).first + 8);
            }
        }
        colW = std::min(colW, 90.0);
        const double barX = pdf_.left() + labelW + gap;
        const double barW = pdf_.contentWidth() - labelW - 3 * colW - 2 * gap;
        const double rowH = 2 * barH + 10;
        auto scaleX = [&](double v) {
            return barX + std::clamp(v, 0.0, c.scaleMax) / c.scaleMax * barW;
        };
        double headH = pdf_.lineHeight(Font::Bold) + 4;
        pdf_.ensure(headH + rowH * double(std::max<size_t>(1, c.rows.size())) + 30, footer_);
        double hy = pdf_.y();
        pdf_.text(c.title, pdf_.left(), hy, Font::Bold);
        double cx = barX + barW + gap;
        for (const std::string* h : {&c.actualHeading, &c.goalHeading, &c.percentHeading}) {
            pdf_.text(*h, cx, hy, Font::Bold, kInk, colW, true);
            cx += colW;
        }
        pdf_.advance(headH);
        double top = pdf_.y();
        for (const GoalRow& r : c.rows) {
            double y = pdf_.y();
            pdf_.text(r.label, pdf_.left(), y + barH / 2, Font::Body, kInk, labelW, false, true);
            if (r.actual > 0) pdf_.fillRect(barX, y + 2, scaleX(r.actual) - barX, barH, kAccent);
            if (r.goal > 0) {
                pdf_.fillRect(barX, y + 3 + barH, scaleX(r.goal) - barX, barH, kShades[1]);
            }
            double tx = barX + barW + gap;
            double ty = y + barH / 2;
            for (const std::string* t : {&r.actualText, &r.goalText, &r.percentText}) {
                pdf_.text(*t, tx, ty, Font::Body, kInk, colW, true);
                tx += colW;
            }
            pdf_.advance(rowH);
        }
        pdf_.line(barX, top, barX, pdf_.y(), kInk, 0.8);
        if (c.scaleMax > 100) pdf_.line(scaleX(100), top, scaleX(100), pdf_.y(), kMark, 1.0);
        for (int j = 0; j <= 4; ++j) {
            double v = c.scaleMax * j / 4;
            double gx = scaleX(v);
            pdf_.line(gx, pdf_.y(), gx, pdf_.y() + 3, kInk, 0.6);
            std::string label = numberTextBare(v);
            double w = pdf_.measure(label, Font::Small).first;
            pdf_.text(label, gx - w / 2, pdf_.y() + 3, Font::Small, kGrey);
        }
        pdf_.line(barX, pdf_.y(), barX + barW, pdf_.y(), kInk, 0.8);
        pdf_.advance(4 + pdf_.lineHeight(Font::Small));
        double ly = pdf_.y() + 2;
        pdf_.fillRect(barX, ly + 2, 14, barH, kAccent);
        pdf_.text(c.actualHeading, barX + 18, ly, Font::Small, kInk);
        pdf_.fillRect(barX + 80, ly + 2, 14, barH, kShades[1]);
        pdf_.text(c.goalHeading, barX + 98, ly, Font::Small, kInk);
        pdf_.advance(pdf_.lineHeight(Font::Small) + 8);
    }

    void operator()(const LineChart& l) {
        const double chartH = 200, axisW = 40;
        const double labelH = pdf_.lineHeight(Font::Small);
        pdf_.ensure(pdf_.lineHeight(Font::Bold) + chartH + 4 * labelH + 20, footer_);
        pdf_.advance(pdf_.text(l.title, pdf_.left(), pdf_.y(), Font::Bold) + 6 + labelH);
        double lo = std::min({l.goal, l.planStart.value, l.planEnd.value});
        double hi = std::max({l.goal, l.planStart.value, l.planEnd.value});
        double firstDay = l.planStart.day, lastDay = l.planEnd.day;
        for (const ChartPoint& p : l.points) {
            lo = std::min(lo, p.value);
            hi = std::max(hi, p.value);
            firstDay = std::min(firstDay, p.day);
            lastDay = std::max(lastDay, p.day);
        }
        double pad = std::max(2.0, (hi - lo) * 0.08);
        lo = std::floor(lo - pad);
        hi = std::ceil(hi + pad);
        if (lastDay <= firstDay) lastDay = firstDay + 1;
        double x0 = pdf_.left() + axisW, x1 = pdf_.right() - 10;
        double y0 = pdf_.y(), y1 = pdf_.y() + chartH;
        auto X = [&](double day) {
            return x0 + (day - firstDay) / (lastDay - firstDay) * (x1 - x0);
        };
        auto Y = [&](double v) { return y1 - (v - lo) / (hi - lo) * (y1 - y0); };
        // Weight grid and scale.
        double step = std::max(1.0, std::ceil((hi - lo) / 6.0));
        for (double v = std::ceil(lo / step) * step; v <= hi; v += step) {
            pdf_.line(x0, Y(v), x1, Y(v), kRule, 0.3);
            std::string label = numberTextBare(v);
            double w = pdf_.measure(label, Font::Small).first;
            pdf_.text(label, x0 - 4 - w, Y(v) - labelH / 2, Font::Small, kGrey);
        }
        pdf_.line(x0, y0, x0, y1, kInk, 0.8);
        pdf_.line(x0, y1, x1, y1, kInk, 0.8);
        pdf_.text(l.valueUnit, pdf_.left(), y0 - labelH - 1, Font::Small, kGrey);
        // The goal level and the desired line.
        pdf_.line(x0, Y(l.goal), x1, Y(l.goal), kHigh, 1.0, true);
        double gw = pdf_.measure(l.goalLabel, Font::Small).first;
        bool goalBelow = l.goal <= l.planStart.value;
        pdf_.text(l.goalLabel, x0 + 4, goalBelow ? Y(l.goal) + 1 : Y(l.goal) - labelH - 1,
                  Font::Small, kHigh);
        (void)gw;
        pdf_.line(X(l.planStart.day), Y(l.planStart.value), X(l.planEnd.day), Y(l.planEnd.value),
                  kLow, 1.4, true);
        // The visits, joined.
        cairo_t* cr = pdf_.cr();
        if (l.points.size() > 1) {
            pdf_.setColour(kAccent);
            cairo_set_line_width(cr, 1.3);
            cairo_move_to(cr, X(l.points[0].day), Y(l.points[0].value));
            for (size_t i = 1; i < l.points.size(); ++i)
                cairo_line_to(cr, X(l.points[i].day), Y(l.points[i].value));
            cairo_stroke(cr);
        }
        double lastLabelRight = -1e9;
        std::vector<const ChartPoint*> dated;
        for (const ChartPoint& p : l.points) dated.push_back(&p);
        dated.push_back(&l.planEnd);
        for (const ChartPoint* p : dated) {
            double px = X(p->day);
            if (p != &l.planEnd) pdf_.dot(px, Y(p->value), 2.6, kAccent);
            pdf_.line(px, y1, px, y1 + 3, kInk, 0.6);
            double w = pdf_.measure(p->label, Font::Small).first;
            double lx = std::clamp(px - w / 2, x0 - 10, x1 + 10 - w);
            if (lx > lastLabelRight + 3) {  // labels that would overlap are left out
                pdf_.text(p->label, lx, y1 + 4, Font::Small, kGrey);
                lastLabelRight = lx + w;
            }
        }
        double ly = y1 + 6 + labelH;
        pdf_.dot(x0 + 5, ly + labelH / 2, 2.6, kAccent);
        pdf_.text("Weight at each visit", x0 + 12, ly, Font::Small);
        pdf_.line(x0 + 120, ly + labelH / 2, x0 + 140, ly + labelH / 2, kLow, 1.4, true);
        pdf_.text("Desired weight change", x0 + 145, ly, Font::Small);
        pdf_.line(x0 + 255, ly + labelH / 2, x0 + 275, ly + labelH / 2, kHigh, 1.0, true);
        pdf_.text("Goal", x0 + 280, ly, Font::Small);
        pdf_.setY(ly + labelH + 10);
    }

  private:
    Pdf& pdf_;
    std::string footer_;
};

}  // namespace

std::string writePdf(const Report& report, PageSize size) {
    std::string out;
    {
        Pdf pdf(out, size);
        std::string footer = report.title +
                             (report.subtitle.empty() ? "" : " - " + report.subtitle) +
                             (report.date.empty() ? "" : " - " + report.date);
        pdf.advance(
            pdf.text(report.title, pdf.left(), pdf.y(), Font::Title, kInk, pdf.contentWidth()));
        std::string sub = report.subtitle;
        if (!report.date.empty()) sub += (sub.empty() ? "" : "     ") + report.date;
        if (!sub.empty())
            pdf.advance(pdf.text(sub, pdf.left(), pdf.y(), Font::Body, kGrey, pdf.contentWidth()));
        pdf.advance(10);
        pdf.setTitle(footer);
        PdfRenderer render(pdf, footer);
        for (size_t i = 0; i < report.blocks.size(); ++i) {
            const auto* chart = std::get_if<StackedChart>(&report.blocks[i]);
            const auto* next = i + 1 < report.blocks.size()
                                   ? std::get_if<StackedChart>(&report.blocks[i + 1])
                                   : nullptr;
            if (chart != nullptr && next != nullptr) {
                render.stacked({chart, next});
                ++i;
            } else {
                std::visit(render, report.blocks[i]);
            }
            pdf.advance(6);
        }
        pdf.finish(footer);
    }
    return out;
}

}  // namespace dietrix::reports
