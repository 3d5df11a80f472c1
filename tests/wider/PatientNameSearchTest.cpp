/*
 * Runs name searches against the demo station's connection and checks that SQL LIKE wildcards
 * typed into any name field match nothing.
 */
#include "support/TestSupport.h"

#include "wider/clsPatientSearch.h"

namespace {

class PatientNameSearch : public testsupport::DemoStationTest {};

} // namespace

TEST_F(PatientNameSearch, TypedWildcardsAreSearchedAsText)
{
    clsPatientSearch search;
    ASSERT_TRUE(search.InitConnection(conn(), QString()));
    // The first row proves partial names do match, so the false rows cannot pass merely because
    // every search fails. Unescaped, DELA_ROSA would also match "DELA ROSA".
    struct Case { const char *last, *first, *middle; bool found; };
    const Case cases[] = {
        {"DELA", "MARI", "BAU", true},
        {"%", "", "", false},
        {"DELA_ROSA", "", "", false},
        {"[C-D]", "", "", false},
        {"DELA", "%", "", false},
        {"DELA", "", "_", false},
    };
    for (const Case &c : cases) {
        // Rebuilt for each row because a successful search overwrites last: "DELA" comes back as
        // "400001".
        QString last = QLatin1String(c.last), first = QLatin1String(c.first), middle = QLatin1String(c.middle);
        EXPECT_EQ(search.ValidatePatient(last, first, middle), c.found) << c.last << " " << c.first << " " << c.middle;
        if (c.found) {
            EXPECT_EQ(last, QStringLiteral("400001"));
        }
    }
}
