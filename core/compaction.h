#pragma once

namespace modUtilities {

// Compacts and repairs the database file while the program runs: closes gdbMain, compacts
// into Pvxtemp.mdb, verifies it, keeps the previous file as Pvxtmpbu.mdb, puts the compacted
// copy in its place and reopens gdbMain. A database reached through a link is compacted where
// the link leads, and the two copies lie beside it there. True on success; a failure is logged,
// the previous file is under the database's name and open again, and the result is false. A
// kill at any moment leaves a whole database under its name.
bool CompactRebateDatabase();

} // namespace modUtilities
