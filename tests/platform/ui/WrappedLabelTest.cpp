// A wrapped label's kept sizes: always what a plain wrapped label measures,
// also after what they were kept for changes.
#include "platform/ui/WrappedLabel.h"

#include <QLabel>

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString longNote = QStringLiteral(
    "Note: charges entered here are posted to the patient's account when saved; "
    "reprint a slip or revoke a charge from the list above.");

void expectSameSizes(const ui::WrappedLabel &kept, const QLabel &plain, const char *after)
{
    SCOPED_TRACE(after);
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
    for (int width : {80, 200, 450, 900})
        EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << "at width " << width;
}

} // namespace

TEST(WrappedLabel, KeptSizesFollowTextFontMarginsAndWidest)
{
    ui::WrappedLabel kept(longNote);
    QLabel plain(longNote);
    plain.setWordWrap(true);
    expectSameSizes(kept, plain, "as made");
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
    };
    for (const auto &c : changes) {
        c.change(kept);
        c.change(plain);
        expectSameSizes(kept, plain, c.what);
    }
}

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
    EXPECT_EQ(second.heightForWidth(150), plain.heightForWidth(150));
    EXPECT_GT(second.heightForWidth(150), first.heightForWidth(150));
}
