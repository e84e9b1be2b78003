#include "platform/database/sysprocesses.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/database/connection_list.h"

namespace store::platform {
namespace {

constexpr const char* shape =
    "CREATE TABLE x (spid INTEGER, dbid INTEGER, loginame TEXT, program_name TEXT, net_address "
    "TEXT)";
enum Column { spid, dbid, loginame, program_name, net_address };

struct Table : sqlite3_vtab {
  const ConnectionList* list;
};

struct Cursor : sqlite3_vtab_cursor {
  std::vector<ConnectionList::Entry> entries;
  std::size_t at;
};

Cursor& cursor_of(sqlite3_vtab_cursor* cursor) { return *static_cast<Cursor*>(cursor); }

int connect(sqlite3* database, void* list, int /*count*/, const char* const* /*arguments*/,
            sqlite3_vtab** table, char** /*error*/) {
  if (const int status = sqlite3_declare_vtab(database, shape); status != SQLITE_OK) return status;
  *table = new (std::nothrow) Table{{}, static_cast<const ConnectionList*>(list)};
  return *table != nullptr ? SQLITE_OK : SQLITE_NOMEM;
}

int disconnect(sqlite3_vtab* table) {
  delete static_cast<Table*>(table);
  return SQLITE_OK;
}

int open(sqlite3_vtab* /*table*/, sqlite3_vtab_cursor** cursor) {
  *cursor = new (std::nothrow) Cursor{};
  return *cursor != nullptr ? SQLITE_OK : SQLITE_NOMEM;
}

int close(sqlite3_vtab_cursor* cursor) {
  delete &cursor_of(cursor);
  return SQLITE_OK;
}

// Each scan takes a fresh look at the list.
int start_scan(sqlite3_vtab_cursor* cursor, int /*index*/, const char* /*name*/, int /*count*/,
               sqlite3_value** /*values*/) {
  try {
    cursor_of(cursor).entries = static_cast<Table*>(cursor->pVtab)->list->entries();
    cursor_of(cursor).at = 0;
    return SQLITE_OK;
  } catch (const std::exception&) {
    return SQLITE_IOERR;
  }
}

int next(sqlite3_vtab_cursor* cursor) {
  ++cursor_of(cursor).at;
  return SQLITE_OK;
}

int at_end(sqlite3_vtab_cursor* cursor) {
  return cursor_of(cursor).at >= cursor_of(cursor).entries.size() ? 1 : 0;
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* result, int number) {
  const ConnectionList::Entry& entry = cursor_of(cursor).entries[cursor_of(cursor).at];
  const auto give = [&](const std::string& text) {
    sqlite3_result_text(result, text.c_str(), -1, SQLITE_TRANSIENT);
  };
  switch (static_cast<Column>(number)) {
    case spid: sqlite3_result_int(result, entry.spid); break;
    case dbid: sqlite3_result_int(result, embedded_dbid); break;
    case loginame: give(entry.login); break;
    case program_name: give(entry.program); break;
    case net_address: give(entry.net_address); break;
  }
  return SQLITE_OK;
}

int row_id(sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
  *id = cursor_of(cursor).entries[cursor_of(cursor).at].spid;
  return SQLITE_OK;
}

}  // namespace

const sqlite3_module& sysprocesses_module() {
  static constexpr sqlite3_module module = [] {
    sqlite3_module methods{};
    methods.xCreate = methods.xConnect = connect;
    methods.xDestroy = methods.xDisconnect = disconnect;
    methods.xBestIndex = [](sqlite3_vtab*, sqlite3_index_info*) { return SQLITE_OK; };
    methods.xOpen = open;
    methods.xClose = close;
    methods.xFilter = start_scan;
    methods.xNext = next;
    methods.xEof = at_end;
    methods.xColumn = column;
    methods.xRowid = row_id;
    return methods;
  }();
  return module;
}

}  // namespace store::platform
