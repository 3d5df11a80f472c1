// The access-code prompt opens centred on the window that asked for it,
// wherever that window is and however often the prompt was shown before.

#include "support/services/AccessFixtures.h"

#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/access/frmTransaction_UserValidation.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

class UserValidationPlacement : public AccessTest {
protected:
    // The centre of the prompt as it opened for a save asked from `asker`.
    QPoint promptCentreFrom(QWidget &asker)
    {
        showActive(&asker);
        QPoint centre;
        testsupport::onNextModal([&](QWidget *modal) {
            centre = modal->frameGeometry().center();
            static_cast<QDialog *>(modal)->reject();
        });
        validateUser();
        return centre;
    }

    static void expectNear(const QPoint &actual, const QPoint &expected)
    {
        EXPECT_LE((actual - expected).manhattanLength(), 4)
            << "at " << actual.x() << "," << actual.y() << " instead of " << expected.x() << "," << expected.y();
    }
};

TEST_F(UserValidationPlacement, ThePromptOpensCentredOnTheWindowThatAsked)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget left, right;
    left.setGeometry(screen.left() + 10, screen.top() + 10, 320, 260);
    right.setGeometry(screen.right() - 340, screen.bottom() - 280, 320, 260);

    expectNear(promptCentreFrom(left), left.frameGeometry().center());
    // The same prompt again, now for another window.
    expectNear(promptCentreFrom(right), right.frameGeometry().center());
    EXPECT_EQ(validation().ValidatedUserCode, QString());
}

} // namespace
