#pragma once

namespace modUtilities {

// Compacts and repairs the database file while the program runs: closes gdbMain, compacts
// into Pvxtemp.mdb, verifies it, keeps the previous file as Pvxtmpbu.mdb and reopens gdbMain.
// True on success; a failure is logged, the previous file is back under the database's name
// and open again, and the result is false.
bool CompactRebateDatabase();

} // namespace modUtilities
