#pragma once

// The station's examination catalogues as the chart's lists and the
// department pickers show them. Each is read once and its items shared by
// every chart and picker of the program; it is read again once the
// catalogue itself has changed (a save of this workstation or another one,
// counted by the catalogue's triggers), which the connection and one small
// read tell far more cheaply than reading it: a save to any other table of
// the station's database costs no catalogue read. Where the connection
// cannot tell (SQL Server), every call reads.

#include <QStringList>

namespace orders {

// The chart's three lists, the pickers' catalogues (in Picker order) and the
// other departments.
enum class Catalogue { Laboratory, Xray, Ultrasound, PT, CT, RTS, Audio, HS, Nuclear, OtherDepartments };
constexpr int catalogueCount = int(Catalogue::OtherDepartments) + 1;

// The items (CatalogueItem.h) of the catalogue's active examinations, of the
// chart's three only the common ones, or of every other department, sorted as
// the lists show them (by text, case-sensitively). An unreadable catalogue
// gives none, and is read again at the next call.
QStringList catalogueItems(Catalogue which);

// The same for several catalogues at once, with one look at whether the
// station's database changed (a chart opening fills four lists).
QList<QStringList> catalogueItems(const QList<Catalogue> &which);

}   // namespace orders
