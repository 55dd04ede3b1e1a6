#include "editor/comment_text.h"

#include "editor/line_text.h"

namespace dietrix::editor {

void CommentText::insertStored(int n, std::string text) {
    stored.insert(stored.begin() + (n - 1), std::move(text));
}

void CommentText::removeStored(int n) {
    stored.erase(stored.begin() + (n - 1));
}

void CommentText::reopenLast() {
    open = std::move(stored.back());
    stored.pop_back();
}

namespace {

// Follows a character across a split of `line` at position p: it stays when it lies in the kept
// part, else its index moves on into the carry.
void follow(int& tracked, Spot& spot, int line, int p) {
    if (tracked < 0) return;
    if (tracked < p) {
        spot = Spot{line, tracked};
        tracked = -1;
    } else {
        tracked -= p;
    }
}

}  // namespace

Spot wrapOpenLine(CommentText& text, int tracked) {
    Spot spot;
    while (static_cast<int>(text.open.size()) >= kLineText) {
        const int p = wrapPosition(text.open);
        text.stored.push_back(text.open.substr(0, p));
        text.open.erase(0, p);
        follow(tracked, spot, text.count(), p);
    }
    if (tracked >= 0) spot = Spot{text.count() + 1, tracked};
    return spot;
}

Spot reflowForward(CommentText& text, int from, std::string carry, int tracked) {
    Spot spot;
    int i = from;
    while (true) {
        if (hasParagraphMark(carry)) {
            // The end of a paragraph gets a line of its own. A carry too long for one line (only
            // from lines of long words) is split first, so that no line runs past the width.
            while (static_cast<int>(carry.size()) > kLineText) {
                const int p = wrapPosition(carry);
                text.insertStored(++i, carry.substr(0, p));
                carry.erase(0, p);
                follow(tracked, spot, i, p);
            }
            text.insertStored(++i, std::move(carry));
            if (tracked >= 0) spot = Spot{i, tracked};
            return spot;
        }
        if (i + 1 > text.count()) {
            text.open.insert(0, carry);
            const Spot wrapped = wrapOpenLine(text, tracked);
            return tracked >= 0 ? wrapped : spot;
        }
        std::string& next = text.stored[i];  // line i + 1
        next.insert(0, carry);
        ++i;
        if (!mustSplit(next)) {
            if (tracked >= 0) spot = Spot{i, tracked};
            return spot;
        }
        const int p = wrapPosition(next);
        carry = next.substr(p);
        next.resize(p);
        follow(tracked, spot, i, p);
    }
}

void reflowBackward(CommentText& text, int from) {
    for (int i = from; i <= text.count(); ++i) {
        std::string& here = text.line(i);
        if (hasParagraphMark(here)) return;
        const int room = kLineText - static_cast<int>(here.size());
        if (room <= 1) return;
        const bool nextIsOpen = text.isOpen(i + 1);
        std::string& next = text.line(i + 1);
        const std::string_view words = leadingWords(next, room);
        if (static_cast<int>(words.size()) >= room) return;
        here.append(words);
        next.erase(0, words.size());
        if (next.empty()) {
            if (nextIsOpen) {
                text.reopenLast();
            } else {
                text.removeStored(i + 1);
            }
            return;
        }
    }
}

}  // namespace dietrix::editor
