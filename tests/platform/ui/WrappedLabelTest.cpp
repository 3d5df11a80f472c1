// A kept label's sizes, wrapped or on one line: always what a plain label
// measures, also after what they were kept for changes.
#include "platform/ui/WrappedLabel.h"

#include <QLabel>

#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Gives a kept label and a plain QLabel the same text and the same changes, and compares their
// sizes after each step, so the expected numbers come from Qt itself and not from constants. One
// helper does the comparing; the parameter runs the whole sequence once for a one-line and once
// for a wrapped label. The changes pile up on the same two labels, so the order of the table
// matters. The last test takes two kept labels that share a text but not a font.
const QString longNote = QStringLiteral(
    "Note: charges entered here are posted to the patient's account when saved; "
    "reprint a slip or revoke a charge from the list above.");

void expectSameSizes(const ui::KeptLabel &kept, const QLabel &plain, const char *after)
{
    SCOPED_TRACE(after);
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
    // A wrapped label has a height for each width, so a height kept for one width must not answer
    // for another.
    if (plain.wordWrap()) {
        for (int width : {80, 200, 450, 900})
            EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << "at width " << width;
    }
}

class KeptSizes : public ::testing::TestWithParam<bool> {};

} // namespace

TEST_P(KeptSizes, FollowTextFontMarginsAndWidest)
{
    const bool wrapped = GetParam();
    std::unique_ptr<ui::KeptLabel> made = wrapped ? std::make_unique<ui::WrappedLabel>(longNote)
                                                   : std::make_unique<ui::KeptLabel>(longNote);
    ui::KeptLabel &kept = *made;
    QLabel plain(longNote);
    plain.setWordWrap(wrapped);
    expectSameSizes(kept, plain, "as made");
    // Nothing changed since the last call, so this round covers sizes answered from what is
    // already kept.
    expectSameSizes(kept, plain, "asked again");

    const struct {
        const char *what;
        std::function<void(QLabel &)> change;
    } changes[] = {
        {"another text", [](QLabel &l) { l.setText(longNote + longNote); }},
        {"a shorter text", [](QLabel &l) { l.setText(QStringLiteral("Short note.")); }},
        {"the long text again", [](QLabel &l) { l.setText(longNote); }},
        {"a bigger font",
         [](QLabel &l) {
             QFont f = l.font();
             // Relative to the label's own font: both labels start from the same default and so
             // end at the same size.
             f.setPointSize(f.pointSize() + 6);
             l.setFont(f);
         }},
        {"a bold font",
         [](QLabel &l) {
             QFont f = l.font();
             f.setBold(true);
             l.setFont(f);
         }},
        {"wider margins", [](QLabel &l) { l.setContentsMargins(20, 4, 30, 4); }},
        {"a margin and indent", [](QLabel &l) { l.setMargin(7), l.setIndent(12); }},
        {"a narrower widest", [](QLabel &l) { l.setMaximumWidth(260); }},
        {"a mnemonic", [](QLabel &l) { l.setText(QStringLiteral("&Room #")); }},
        {"rich text", [](QLabel &l) { l.setTextFormat(Qt::RichText), l.setText(QStringLiteral("<b>PHIC</b> TYPE")); }},
    };
    for (const auto &c : changes) {
        c.change(kept);
        c.change(plain);
        expectSameSizes(kept, plain, c.what);
    }
}

INSTANTIATE_TEST_SUITE_P(KeptLabel, KeptSizes, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "wrapped" : "oneLine"; });

TEST(WrappedLabel, TwoLabelsOfOneTextMeasureAlikeAndAnotherFontApart)
{
    ui::WrappedLabel first(longNote);
    ui::WrappedLabel second(longNote);
    EXPECT_EQ(first.heightForWidth(150), second.heightForWidth(150));
    QFont big = second.font();
    big.setPointSize(big.pointSize() * 2);
    second.setFont(big);
    QLabel plain(longNote);
    plain.setWordWrap(true);
    plain.setFont(big);
    // The second label was already measured at the old font, so a height kept from then, or shared
    // by text alone, would fail here.
    EXPECT_EQ(second.heightForWidth(150), plain.heightForWidth(150));
    EXPECT_GT(second.heightForWidth(150), first.heightForWidth(150));
}
