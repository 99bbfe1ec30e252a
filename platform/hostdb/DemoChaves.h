#pragma once
// The demo's documents are of the day the installation is made: its scripts date the notes, CT-e, MDF-e
// and coupons from SYSDATE but write their access keys as literals of the month they were written in.
// Once the scripts have run, every document whose key names another month than its emission day gets the
// key of its own day (year and month, check digit worked again), and every text of the installation that
// names the old key names the new one: the documents that refer to it, its events, its XML, the MDF-e's
// separate check digit and the note's TX2 (check digit, emission and contingency moments on the note's
// day). A document dated in its key's month keeps its key.

namespace hostdb {

class Connection;

void DataChavesDemo(Connection& c);

}  // namespace hostdb
