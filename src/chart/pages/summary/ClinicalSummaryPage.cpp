/*
 * Shows a patient's confinements in a grid and writes a coloured text document about the one
 * chosen. Get_ClinicalSummary has to run first: it fills the personal labels and the grid, and
 * BuildClinicalSummary then takes the admission number from the grid's current row and appends
 * heading, confinement block, medications and examinations to rtbClinical in that order. Printing
 * takes another path: a click stores the number in SelectedAdmissionNum, which the Print button
 * hands to the report. Database reads go through the shared connection, and both steps take the
 * patient's numbers from the chart header.
 */
#include "chart/pages/summary/ClinicalSummaryPage.h"

#include "chart/ChartExtensions.h"
#include "chart/pages/summary/ClinicalText.h"
#include "chart/pages/summary/SummarySources.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/MeterPacer.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");
const QString NewLine = QStringLiteral("\n");

// A negative count gives an empty string, so a computed indent can be passed in without a check.
QString spaces(int n)
{
    return QString(qMax(0, n), QLatin1Char(' '));
}

// The component with the shared connection handed over (the embedded
// databases admit one writer: the component must not open a second one).
template <class Component>
Component &component(Component *c)
{
    // A missing component becomes an exception instead of a null dereference; readSummary catches
    // it in its std::exception branch, so this text is what gets shown.
    if (!c)
        throw std::runtime_error("The confinement component is not available.");
    // A connection the component already has is kept; the shared one is assigned only while it has
    // none.
    if (!c->connection())
        c->setConnection(&sqlconnection());
    return *c;
}

// The component calls take a connection string as an argument, although component() has already
// seen to the connection object.
QString connectionString()
{
    return sqlconnection().connectionString();
}

// Runs one of the summary's reads. The data layer's own words ("Either BOF
// or EOF is True ...") tell a nurse nothing: such a failure is told as what
// could not be done; any other failure is shown as it is. True when the
// read went through.
template <class Read>
bool readSummary(Read &&read)
{
    // Handlers are tried in the order written, so the database case has to stay ahead of the
    // general one. Nothing is rolled back after a failure: whatever the read had already put on
    // the page stays there.
    try {
        read();
        return true;
    } catch (const db::DbError &) {
        ShowUnexpectedError(QStringLiteral("The clinical summary could not be read from the database."));
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    }
    return false;
}

} // namespace

ClinicalSummaryPage::ClinicalSummaryPage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::ClinicalSummary)
{
    setObjectName(QStringLiteral("ClinicalSummaryPage"));
    const QStringList captions = {QStringLiteral("PERSONAL INFORMATION"), QStringLiteral("ADDRESS :"),
                                  QStringLiteral("BIRTH PLACE :"),        QStringLiteral("NATIONALITY :"),
                                  QStringLiteral("RELIGION :"),           QStringLiteral("CIVIL STATUS :"),
                                  QStringLiteral("SPOUSE :"),             QStringLiteral("FATHER :"),
                                  QStringLiteral("MOTHER :")};
    for (int i = 0; i < 19; ++i) {
        // Entry 11 stays null from the header's {} initialiser, so code that walks the whole array
        // has to skip it.
        if (i == 11)
            continue;
        lblClinHEad[i] = new QLabel(this);
        lblClinHEad[i]->setObjectName(QStringLiteral("lblClinHEad_%1").arg(i));
    }
    // Nine captions fill labels 0 to 8. The value labels start blank and get their text from
    // Get_ClinicalSummary.
    for (int i = 0; i < captions.size(); ++i)
        lblClinHEad[i]->setText(captions[i]);
    lblClinHEad[10]->setText(QStringLiteral("Clinical Summary"));
    QFont bold = lblClinHEad[0]->font();
    bold.setBold(true);
    lblClinHEad[0]->setFont(bold);
    lblClinHEad[10]->setFont(bold);

    mshflexClin = new ui::FlexGrid(this);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    mshflexClin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflexClin->setSelectionBehavior(QAbstractItemView::SelectRows);
    rtbClinical = new QTextEdit(this);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    // The document's columns are made with padded blanks, and wrapped lines would break them up;
    // long lines scroll sideways instead.
    rtbClinical->setLineWrapMode(QTextEdit::NoWrap);
    rtbClinical->setAcceptRichText(true);
    // A document built from her record: read, selected, copied and
    // scrolled, never typed into.
    rtbClinical->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to mouse selection alone and would drop
    // the keyboard one.
    rtbClinical->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    const QString clinicalCaptions[2] = {QStringLiteral("&View"), QStringLiteral("Exit")};
    const QString optionCaptions[2] = {QStringLiteral("Refresh"), QStringLiteral("Print")};
    for (int i = 0; i < 2; ++i) {
        cmdClinical[i] = new QPushButton(clinicalCaptions[i], this);
        cmdClinical[i]->setObjectName(QStringLiteral("cmdClinical_%1").arg(i));
        // The index is captured by value: the handler runs long after this loop has ended, and
        // each button has to keep its own number.
        connect(cmdClinical[i], &QPushButton::clicked, this, [this, i] { cmdClinical_Click(i); });
        cmdClinicalOption[i] = new QPushButton(optionCaptions[i], this);
        cmdClinicalOption[i]->setObjectName(QStringLiteral("cmdClinicalOption_%1").arg(i));
        connect(cmdClinicalOption[i], &QPushButton::clicked, this, [this, i] { cmdClinicalOption_Click(i); });
    }
    // Print needs an admission number, and there is none until a row has been clicked.
    cmdClinicalOption[1]->setEnabled(false);
    connect(mshflexClin, &ui::FlexGrid::Click, this, &ClinicalSummaryPage::mshflexClin_Click);
    connect(mshflexClin, &ui::FlexGrid::DblClick, this, &ClinicalSummaryPage::mshflexClin_DblClick);

    auto *personal = new QGridLayout;
    personal->addWidget(lblClinHEad[0], 0, 0, 1, 4);
    // Pairs caption i + 1 with its value label, four pairs down and two across. For i = 0, caption
    // 1 (address) sits in row 1, column 0, with label 9 beside it in column 1; for i = 4, caption
    // 5 (civil status) starts the second half in row 1, column 2, with label 15 in column 3. The
    // order has to match the texts set in Get_ClinicalSummary.
    const int valueLabel[8] = {9, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 8; ++i) {
        personal->addWidget(lblClinHEad[i + 1], 1 + i % 4, (i / 4) * 2);
        personal->addWidget(lblClinHEad[valueLabel[i]], 1 + i % 4, (i / 4) * 2 + 1);
    }
    // Columns 1 and 3 hold the values, so they take the spare width while the captions keep their
    // size.
    personal->setColumnStretch(1, 1);
    personal->setColumnStretch(3, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(cmdClinicalOption[0]);
    options->addWidget(cmdClinicalOption[1]);
    options->addStretch();
    options->addWidget(cmdClinical[0]);
    options->addWidget(cmdClinical[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblClinHEad[10]);
    layout->addLayout(personal);
    layout->addWidget(mshflexClin, 1);
    layout->addWidget(rtbClinical, 2);
    layout->addLayout(options);
}

void registerClinicalSummaryPage(ChartExtensions &chart)
{
    chart.setPage(ChartSlot::ClinicalSummary, [](ChartContext &c) { return new ClinicalSummaryPage(c); });
}

// --- The tab's loader --------------------------------------------------------------

void ClinicalSummaryPage::loadPage()
{
    // The result is dropped because readSummary has already told the user of a failure.
    readSummary([&] { Get_ClinicalSummary(); });
}

void ClinicalSummaryPage::Get_ClinicalSummary()
{
    const ChartHeader header = chart().header();
    rtbClinical->clear();
    const QStringList headers = {QString(), QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                                 QStringLiteral("Discharged Date/Time"), QStringLiteral("Room No.")};
    // In twips, 1440 to the inch: 4000 is about 2.8 inches, and 1 leaves column 0 practically
    // invisible.
    const int widths[5] = {1, 2500, 4000, 4000, 1000};
    auto layoutGrid = [&] {
        mshflexClin->clearRows();
        mshflexClin->setHeaders(headers);
        mshflexClin->setRows(2);
        for (int c = 0; c < 5; ++c) {
            mshflexClin->setColWidthTwips(c, widths[c]);
            if (QTableWidgetItem *header = mshflexClin->horizontalHeaderItem(c))
                header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    };
    // Done before anything is read, so a read that throws does not leave the previous list
    // standing in the grid.
    layoutGrid();

    PersonalInformation info;
    LoadPersonalInformation(header.txtId, header.txtPno, info);
    // The labels change only after the load has returned; if it throws, they keep their earlier
    // text.
    lblClinHEad[9]->setText(info.CompleteAddress.trimmed());
    lblClinHEad[12]->setText(info.BirthPlace);
    lblClinHEad[13]->setText(info.Nationality);
    lblClinHEad[14]->setText(info.Religion);
    lblClinHEad[15]->setText(info.CivilStatus);
    lblClinHEad[16]->setText(info.SpouseName);
    lblClinHEad[17]->setText(info.FatherName);
    lblClinHEad[18]->setText(info.MotherName);

    db::Recordset rs = component(session().NurseConfinement)
                           .GetConfinementPeriod(connectionString(), header.txtPno, CurrentAdmissionDate());
    // With no confinements there is no row to work on. Disabling the grid stops clicks and
    // double-clicks as well, so the user can neither build a document nor choose a number for
    // printing; a later load that finds rows enables both again.
    if (rs.isEmpty()) {
        layoutGrid();
        mshflexClin->setEnabled(false);
        cmdClinical[0]->setEnabled(false);
        return;
    }
    mshflexClin->setEnabled(true);
    cmdClinical[0]->setEnabled(true);
    ui::MeterPacer meter(chart().progressMeter());
    // The names listed here are the recordset's columns, not the grid's headings: column 4 is
    // headed "Room No." but is read from "Room". The callback adds 1 to the record index, so the
    // first of three records steps the meter to 1 of 3 and the last to 3 of 3.
    ui::bindRecordset(*mshflexClin, rs,
                      {.columns = {{1, "Admision No."}, {2, "Admision Date/Time"}, {3, "Discharged Date/Time"}, {4, "Room"}},
                       .fill = ui::GridFill::Append,
                       .eachRecord = [&](int record, int) { meter.step(record + 1, rs.rowCount()); }});
}

void ClinicalSummaryPage::emptyForAnother()
{
    rtbClinical->clear();
    mshflexClin->clearRows();
    mshflexClin->setRows(2);
    // Just the value labels: captions and title are the same for every patient, and entry 11 is
    // null.
    for (int i : {9, 12, 13, 14, 15, 16, 17, 18})
        lblClinHEad[std::size_t(i)]->clear();
    // The number and the Print button go together; leaving either behind would let the previous
    // patient's report be printed from this page.
    SelectedAdmissionNum.clear();
    cmdClinicalOption[1]->setEnabled(false);
}

void ClinicalSummaryPage::mshflexClin_Click()
{
    // Print is off while the number changes and comes on only after it has been stored, so it
    // stays off if reading the cell throws. Column 1 is where Get_ClinicalSummary puts the
    // admission number.
    cmdClinicalOption[1]->setEnabled(false);
    SelectedAdmissionNum = mshflexClin->TextMatrix(mshflexClin->Row(), 1);
    cmdClinicalOption[1]->setEnabled(true);
}

void ClinicalSummaryPage::mshflexClin_DblClick()
{
    // Same as View: it works on the grid's current row, not on SelectedAdmissionNum.
    cmdClinical_Click(0);
}

// --- Commands ----------------------------------------------------------------------

void ClinicalSummaryPage::cmdClinical_Click(int index)
{
    if (index == 1) {
        guarded([&] { chart().exitChart(); });
        return;
    }
    // If the build fails partway, the sections written up to then remain in rtbClinical after the
    // message.
    readSummary([&] { BuildClinicalSummary(); });
}

void ClinicalSummaryPage::cmdClinicalOption_Click(int index)
{
    if (index == 0) {
        // Print is switched off only when the reload went through, and the next printout then
        // needs a new click in the list.
        if (readSummary([&] { Get_ClinicalSummary(); }))
            cmdClinicalOption[1]->setEnabled(false);
        return;
    }
    guarded([&] {
        // Prints the row last clicked, whether or not its document was built. Print then goes off,
        // so each printout takes a fresh click; if opening the report throws, that line is skipped
        // and the button stays available for another try.
        ShowClinicalSummaryReport(SelectedAdmissionNum);
        cmdClinicalOption[1]->setEnabled(false);
    });
}

void ClinicalSummaryPage::ShowClinicalSummaryReport(const QString &idNum)
{
    // Static, so a caller with no summary page of its own needs only a number. The trimmed number
    // comes before the hospital address, and that order has to be kept.
    reportcalls::showReport({QStringLiteral("\\Reports\\Clinical_Summary.RPT"),
                             {idNum.trimmed(), settings().HospitalAddress}, false, QStringLiteral("Clinical Summary")});
}

// --- The summary document ----------------------------------------------------------

void ClinicalSummaryPage::BuildClinicalSummary()
{
    const ChartHeader header = chart().header();
    // Everything needed from the list is copied here. The two dates in the document come from this
    // row's text, not from LoadConfinement.
    const int row = mshflexClin->Row();
    const QString idNum = mshflexClin->TextMatrix(row, 1);
    const QString admitted = mshflexClin->TextMatrix(row, 2);
    const QString discharged = mshflexClin->TextMatrix(row, 3);

    rtbClinical->clear();
    writeHeading();
    // Whatever fails below, the chart's own patient is made current again.
    struct Restore {
        // A reference is enough: locals are destroyed in reverse order, so the header outlives
        // this object.
        const ChartHeader &header;
        ~Restore()
        {
            // The destructor runs on a normal return and while an exception unwinds. An exception
            // leaving it would end the program through std::terminate, hence the catch-all.
            try {
                RestoreChartPatient(header.txtId, header.txtPno);
            } catch (...) {
                // The build's own failure is the one reported.
            }
        }
    } restore{header};

    ConfinementSummaryData data;
    // When nothing is loaded only this block is left out; medications and examinations are still
    // written.
    if (LoadConfinement(idNum, header.txtPno, data))
        writeConfinementBlock(data, admitted, discharged);
    writeMedications(idNum);
    writeExaminations(idNum, QString::fromLatin1(clsConfinementResults::Xray), QStringLiteral("Xray Examinations :"), true);
    writeExaminations(idNum, QString::fromLatin1(clsConfinementResults::Ultrasound),
                      QStringLiteral("Ultrasound Examinations :"), true);
    // The last section gets no closing line, as nothing follows it.
    writeExaminations(idNum, QString::fromLatin1(clsConfinementResults::CTScan), QStringLiteral("CT-Scan Examinations :"),
                      false);
    // The reader starts at the heading; the caret stays where the text ends.
    rtbClinical->verticalScrollBar()->setValue(0);
    rtbClinical->horizontalScrollBar()->setValue(0);
}

void ClinicalSummaryPage::writeHeading()
{
    // Trimmed first, since stray blanks would shift the centring. The centring itself is done with
    // leading blanks, which relies on the fixed-width Courier used for these two lines.
    const QString name = settings().HospitalName.trimmed();
    const QString address = settings().HospitalAddress.trimmed();
    AppendClinicalText(rtbClinical, NewLine, 14, Arial, ClinicalBlue, false);
    AppendClinicalText(rtbClinical, spaces(CentringBlanks(name)) + name + NewLine, 10, Courier, ClinicalBlack, false);
    AppendClinicalText(rtbClinical, spaces(CentringBlanks(address)) + address + NewLine, 10, Courier, ClinicalBlack, false);
    // A fixed indent, tied to this wording, font and size; a change to one of them moves the
    // title.
    AppendClinicalText(rtbClinical, spaces(62) + QStringLiteral("Clinical Summary") + NewLine, 14,
                       QStringLiteral("Monotype Corsiva"), ClinicalBlue, false);
    AppendClinicalText(rtbClinical, NewLine, 14, Arial, ClinicalBlue, false);
}

void ClinicalSummaryPage::writeConfinementBlock(const ConfinementSummaryData &data, const QString &admitted,
                                                const QString &discharged)
{
    // Rows of three label / value pairs in Courier New 10, labels blue.
    auto pairRow = [this](const QString &label1, const QString &value1, const QString &label2, const QString &value2,
                          const QString &label3, const QString &value3) {
        // Keeps three columns in line by character count. Each first label has 12 characters, so
        // with a blank, the value padded to 15 and another blank, the second label starts after 29
        // characters in each row. The second labels all have 13 characters for the same reason; a
        // new caption has to be padded to match.
        AppendClinicalText(rtbClinical, label1, 10, Courier, ClinicalBlue, false);
        AppendClinicalText(rtbClinical, QStringLiteral(" ") + PadRight(value1, 15, 1), 10, Courier, ClinicalBlack, false);
        AppendClinicalText(rtbClinical, QStringLiteral(" ") + label2, 10, Courier, ClinicalBlue, false);
        AppendClinicalText(rtbClinical, QStringLiteral(" ") + PadRight(value2, 10, 1), 10, Courier, ClinicalBlack, false);
        AppendClinicalText(rtbClinical, QStringLiteral(" ") + label3, 10, Courier, ClinicalBlue, false);
        AppendClinicalText(rtbClinical, QStringLiteral(" ") + value3 + NewLine, 10, Courier, ClinicalBlack, false);
    };
    pairRow(QStringLiteral("Lastname   :"), data.LastName, QStringLiteral("Age         :"), data.Age,
            QStringLiteral("Admission Number :"), data.IDNumber);
    pairRow(QStringLiteral("Firstname  :"), data.FirstName, QStringLiteral("Sex         :"),
            data.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"),
            QStringLiteral("Hospital Number  :"), data.HospitalNumber);
    pairRow(QStringLiteral("Middlename :"), data.MiddleName, QStringLiteral("Civil Status:"), data.CivilStatus,
            QStringLiteral("Room/Ward Number :"), data.Room);
    AppendClinicalText(rtbClinical, QStringLiteral("Birthdate  :"), 10, Courier, ClinicalBlue, false);
    QString birthDate = data.BirthDate;
    // Strips blanks from the end only; trimmed() would also take leading ones.
    while (birthDate.endsWith(QLatin1Char(' ')))
        birthDate.chop(1);
    AppendClinicalText(rtbClinical, QStringLiteral(" ") + birthDate + NewLine, 10, Courier, ClinicalBlack, false);
    AppendClinicalText(rtbClinical, QString(57, QLatin1Char('_')) + NewLine, 14, Arial, ClinicalBlack, false);
    AppendClinicalText(rtbClinical, NewLine, 14, Arial, ClinicalBlue, false);

    auto labelled = [this](const QString &label, const QString &value) {
        // The seven labels are all padded to 22 characters in Courier, so the values start at the
        // same place although they are in Arial.
        AppendClinicalText(rtbClinical, label, 10, Courier, ClinicalBlue, true);
        AppendClinicalText(rtbClinical, spaces(5) + value + NewLine, 8, Arial, ClinicalBlack, false);
    };
    // The list holds these dates as text, so they are parsed and then formatted again for the
    // document.
    labelled(QStringLiteral("Date Admitted        :"), formats::formatDate(formats::parseDate(admitted)));
    labelled(QStringLiteral("Date Discharged      :"), formats::formatDate(formats::parseDate(discharged)));
    labelled(QStringLiteral("Attending Physician  :"), data.AttendingPhysician);
    labelled(QStringLiteral("Admitting Doctor     :"), data.AdmittingDoctor);
    labelled(QStringLiteral("Admitting Diagnosis  :"), data.AdmittingDiagnosis);
    labelled(QStringLiteral("Chief Complaints     :"), data.ChiefComplaint);
    labelled(QStringLiteral("Final Diagnosis      :"), data.FinalDiagnosis);
    AppendClinicalText(rtbClinical, NewLine, 14, Arial, ClinicalBlue, true);
}

void ClinicalSummaryPage::writeMedications(const QString &idNum)
{
    db::Recordset rs = component(session().NurseConfinementResults)
                           .GetConfinementResults(connectionString(), idNum,
                                                  QString::fromLatin1(clsConfinementResults::Medications));
    sqlconnection().call(QStringLiteral("STATION..Nurse_GetPostedMedicines"), {chart().header().txtId});
    if (!rs.isEmpty()) {
        // Heading and column titles appear only when there are rows. The widths 14, 45, 25 and 5
        // are repeated in the row loop below, so both places have to change together.
        AppendClinicalText(rtbClinical, QStringLiteral("Medications :") + NewLine, 10, Arial, ClinicalBlue, true);
        AppendClinicalText(rtbClinical,
                           spaces(7) + PadRight(QStringLiteral("Rx Date"), 14, 1) + spaces(3)
                               + PadRight(QStringLiteral("Brand Name"), 45, 1) + spaces(5)
                               + PadRight(QStringLiteral("Dosage"), 25, 1) + spaces(5) + PadRight(QStringLiteral("Qty"), 5, 1),
                           8, Courier, ClinicalBlack, false);
    }
    // Ends the column-title line, which was appended without a line break; with no rows it is just
    // an empty line.
    AppendClinicalText(rtbClinical, NewLine, 10, Arial, ClinicalBlue, true);
    // Each section makes its own pacer and counts against its own rows, so progress is per
    // section, not for the whole document.
    ui::MeterPacer meter(chart().progressMeter());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Stepped before the date check, so skipped rows count too: with four rows and no date on
        // the second, the meter still goes through 2 of 4.
        meter.step(rs.position() + 1, rs.rowCount());
        // A row without a date is left out. If no row has one, the heading and column titles stand
        // alone.
        if (rs.isNull(QStringLiteral("transdate")))
            continue;
        AppendClinicalText(rtbClinical,
                           PadRight(rs.text(QStringLiteral("transdate")), 14, 1) + spaces(3)
                               + PadRight(rs.text(QStringLiteral("Drug Name")), 45, 1) + spaces(5)
                               + PadRight(rs.text(QStringLiteral("Dosage")), 25, 1) + spaces(5)
                               + PadRight(rs.text(QStringLiteral("Quantity")), 5, 1) + spaces(2) + NewLine,
                           8, Courier, ClinicalBlack, false);
    }
    AppendClinicalText(rtbClinical, NewLine, 14, Arial, ClinicalBlue, true);
}

void ClinicalSummaryPage::writeExaminations(const QString &idNum, const QString &resultType, const QString &heading,
                                            bool closingLine)
{
    // The three kinds of examination differ only in the result type asked for and the heading, so
    // a further kind needs just another call in BuildClinicalSummary.
    db::Recordset rs = component(session().NurseConfinementResults)
                           .GetConfinementResults(connectionString(), idNum, resultType);
    // Without rows the heading is left out, but closingLine still adds its empty line below.
    if (!rs.isEmpty())
        AppendClinicalText(rtbClinical, heading + NewLine, 10, Arial, ClinicalBlue, true);
    ui::MeterPacer meter(chart().progressMeter());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        meter.step(rs.position() + 1, rs.rowCount());
        // Each record becomes a line with the examination and its date, indented by ten blanks,
        // then the interpretation from the left margin, then an empty line to set it off from the
        // next.
        AppendClinicalText(rtbClinical,
                           spaces(10) + rs.text(QStringLiteral("Examination")) + QStringLiteral(" ")
                               + rs.text(QStringLiteral("Exam. Date")) + NewLine,
                           8, Arial, ClinicalBlue, false);
        AppendClinicalText(rtbClinical, rs.text(QStringLiteral("Interpretation")) + NewLine, 8, Arial, ClinicalBlack, false);
        AppendClinicalText(rtbClinical, NewLine, 8, Arial, ClinicalBlack, false);
    }
    if (closingLine)
        AppendClinicalText(rtbClinical, NewLine, 14, Arial, ClinicalBlue, true);
}
