/*
 * Runs what the assessment windows have in common: it builds the entry area, the list and the
 * command row, resets them for a load, and routes clicks and keys to the virtual save, reprint and
 * revoke. makeEntryArea and makeListAndCommands must both have run before watchKeys and
 * resetEntry, which use the editor, the binding and the list they create. The rows are read and
 * changed through m_grid, which m_binding ties to the visible grid and its editor. The snapshot
 * m_entries takes at the end of a reset is what closing later compares with.
 */
#include "assessments/AssessmentWindow.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/KeyFilters.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeGridBinding.h"
#include "services/charging/ChargeWindowParts.h"
#include "services/charging/ChargingValues.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace col = charging::col;

AssessmentWindow::AssessmentWindow(QWidget *parent, const std::array<const char *, 6> &commands)
    : AssessmentWindow(parent)
{
    makeListAndCommands(commands);
}

AssessmentWindow::AssessmentWindow(QWidget *parent)
    : StationWidget(parent)
{
    // Loading waits for the first showing because the grid, the editor and the list are still null
    // here; resetEntry would dereference them.
    setLoadOn(LoadOn::FirstShowing);
    connect(&m_grid, &charging::ChargeEntryGrid::editorChanged, this, &AssessmentWindow::showHint);
}

void AssessmentWindow::makeListAndCommands(const std::array<const char *, 6> &commands)
{
    fraList = charging::makePostedList(this, {mshflexList, txtMessage, cmdOption, lblNote},
                                       QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment "
                                                      "entered.Use the Arrow Keys to choose and then press the Enter Key or "
                                                      "Double Click the Assessment.."),
                                       [this](int i) { cmdOption_Click(i); });
    fraList->setTitle(QStringLiteral("List of Cash Assessment Entered"));
    txtMessage->setText(QStringLiteral("No Assessment Entered"));
    m_commandRow = charging::makeCommandRow(this, Command1, commands, [this](int i) { Command1_Click(i); });
    // The captions cover 0 to 4 only, and Command1_Click does nothing for 5, so the sixth button
    // stays hidden.
    Command1[5]->hide();
    connect(mshflexList, &ui::FlexGrid::Click, this, &AssessmentWindow::mshflexList_Click);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, &AssessmentWindow::mshflexList_DblClick);
}

AssessmentWindow::~AssessmentWindow() = default;

QLayout *AssessmentWindow::makeEntryArea(QWidget *side)
{
    auto *fraCharges = new QGroupBox(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // Ignored drops the grid's own height hint, so the layout decides its height; the minimum
    // below still keeps EntryGridRows rows in view.
    mshflexEntry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    mshflexEntry->setMinimumHeight(mshflexEntry->heightForRows(charging::EntryGridRows));
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    m_binding = std::make_unique<charging::ChargeGridBinding>(m_grid, *mshflexEntry, *txtEntry);
    (new QVBoxLayout(fraCharges))->addWidget(mshflexEntry);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    (new QVBoxLayout(fraMessage))->addWidget(lblMessage);

    auto *entryColumn = new QVBoxLayout;
    entryColumn->addWidget(fraCharges, 1);
    entryColumn->addWidget(fraMessage);
    auto *area = new QHBoxLayout;
    area->addWidget(side);
    area->addLayout(entryColumn, 1);
    return area;
}

void AssessmentWindow::watchKeys()
{
    // The editor's text is the grid's; the list is no entry.
    m_entries.ignore(txtEntry);
    m_entries.ignore(fraList);
    ui::install<ui::DropApostrophe>(this);
    charging::watchChargeWindowKeys(*this, m_grid, mshflexList, [this] { cmdOption_Click(1); });
}

void AssessmentWindow::resetEntry(const std::function<charging::ChargeEntryGrid::Options()> &options,
                                  const std::function<charging::PricingRules()> &rules)
{
    charging::chargingValues().SlipNumberTaken = false;
    txtEntry->clear();
    // The requesting doctor is shared state that assessmentContext copies into every saved row;
    // left standing, the last patient's doctor would go into the next assessment.
    requestPrompts().RequestingDoctorCode.clear();
    requestPrompts().RequestingDoctorName.clear();
    // The rows are priced by the settings as they are now.
    LoadHospitalSettings();
    m_lookups.clear();
    // Options and rules come as functions so that they are evaluated here, after the settings were
    // read again, and not when the caller passed them.
    m_grid.setOptions(options());
    m_pricing.setRules(rules());
    m_grid.FormatEntryGrid();
    m_binding->layOut();
    mshflexList->setEnabled(false);
    showHint();
    // Taken last: a snapshot from before the clearing and layout above could make a freshly loaded
    // window count as changed.
    m_entries.take(this);
}

bool AssessmentWindow::hasUnsavedEntries() const
{
    // Text typed into the cell's editor without Enter counts too.
    const bool typing = m_grid.editorVisible()
                        && txtEntry->text() != m_grid.TextMatrix(m_grid.editorRow(), m_grid.editorCol());
    // With "2" in the cell and "25" in the open editor, typing is true although the grid itself
    // has not changed yet.
    return typing || m_entries.changed();
}

void AssessmentWindow::closeEvent(QCloseEvent *event)
{
    if (hasUnsavedEntries() && !ui::confirmDiscard()) {
        event->ignore();
        return;
    }
    StationWidget::closeEvent(event);
}

void AssessmentWindow::showEvent(QShowEvent *event)
{
    StationWidget::showEvent(event);   // loads it first
    // Only as it opens: shown again (restored in the main window's area),
    // she goes on where she was.
    if (event->spontaneous() || std::exchange(m_opened, true))
        return;
    // std::exchange returns false only at the first showing that gets that far, so the focus is
    // placed once per window object. Without a usable box the focus stays where it is.
    if (QWidget *box = firstBox(); box && box->isVisibleTo(this) && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

QWidget *AssessmentWindow::firstBox() const
{
    return m_grid.editorVisible() ? txtEntry : nullptr;
}

void AssessmentWindow::showHint()
{
    if (!m_grid.editorVisible())
        return;
    const QString hint = hintFor(m_grid.editorCol());
    if (!hint.isEmpty())
        lblMessage->setText(hint);
}

void AssessmentWindow::IgnoreAll()
{
    // Rows() counts the heading row 0: with 5 it removes rows 4, 3 and 2 and stops at 2, leaving
    // the heading and row 1, which is emptied instead of removed.
    while (m_grid.Rows() > 2)
        m_grid.removeRow(m_grid.Rows() - 1);
    m_grid.clearRow(1, col::Department);
    m_grid.setCurrentCell(1, col::Department);
    m_grid.EnterCell();
}

void AssessmentWindow::mshflexList_DblClick()
{
    // The double click goes on to the revoke only when pickPostedRow accepts the row.
    if (charging::pickPostedRow(*mshflexList, *cmdOption[1]))
        cmdOption_Click(1);
}

void AssessmentWindow::cmdOption_Click(int index)
{
    if (index == 0)
        reprint();
    else
        revoke();
}

void AssessmentWindow::Command1_Click(int index)
{
    switch (index) {
    case 0:
        // Text still in an editor must reach its cell before the rows are checked. save is called
        // without guarded, so an implementation brings its own, as SaveCashAssessment does.
        if (ui::commitTypedCells(*this))
            save();
        break;
    case 1:
        guarded([this] { IgnoreAll(); });
        break;
    case 2:
        close();
        break;
    case 3:
        guarded([this] { LoadAssessmentList(); });
        break;
    case 4:
        guarded([this] { charging::deleteEntryRowAsked(m_grid, m_deleteTexts); });
        break;
    default:
        break;
    }
}

