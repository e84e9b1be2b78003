#include "host/settings.h"

#include <toml++/toml.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/usage_error.h"
#include "platform/create_once.h"

namespace store::host {
namespace {

namespace fs = std::filesystem;

// What a new workstation gets. It also says which settings there are, their types and, outside the
// registry, their defaults.
constexpr std::string_view first_settings =
    R"([application]            # becomes gvar and gs_oem
apptitle = "Store Manager"
appid = "storehost"
regkey = 'HKEY_LOCAL_MACHINE\Software\StoreManager'
system_init = true
g_branch_no = "01"
oem_flag = 0

[workstation]
code_page = 936          # or 1252
clock = "private"        # or "system"
net_address = ""         # empty: the host name

[database]
file = "store.db"        # embedded; relative to this folder; workstations may share one
dsn = ""                 # an ODBC data source, in place of the file
name = "store"
login = "store"          # its password comes from STORE_DB_PASSWORD

[registry.'HKEY_LOCAL_MACHINE\Software\StoreManager']
Chain = "0"
Network = "1"
RemoteAccess = "0"
Branch = "0"
)";

std::string host_name() {
  std::array<char, HOST_NAME_MAX + 1> name{};
  gethostname(name.data(), name.size() - 1);
  return name.data();
}

std::string_view in_words(toml::node_type type) {
  switch (type) {
    case toml::node_type::table: return "a table";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::boolean: return "true or false";
    default: return "a text in quotes";
  }
}

class SettingsFile {
 public:
  explicit SettingsFile(fs::path file) : file_(std::move(file)) {
    try {
      given_ = toml::parse_file(file_.native());
    } catch (const toml::parse_error& error) {
      refuse(error.source(), std::string(error.description()));
    }
    check_against(defaults_, given_);
    code_page_ = static_cast<CodePage>(checked<std::int64_t>(
        "workstation.code_page", "936 or 1252", [](auto n) { return n == 936 || n == 1252; }));
  }

  CodePage code_page() const { return code_page_; }

  template <class T>
  T value(std::string_view path) const {
    return node(path).ref<T>();
  }

  template <class T>
  T checked(std::string_view path, std::string_view expected, auto is_allowed) const {
    if (!is_allowed(value<T>(path))) refuse(node(path).source(), path, expected);
    return value<T>(path);
  }

  Text text(std::string_view path) const {
    return to_text(value<std::string>(path), node(path).source());
  }

  std::vector<Settings::RegistryValue> registry() const {
    std::vector<Settings::RegistryValue> values;
    const toml::table* const keys = given_["registry"].as_table();
    if (keys == nullptr) return values;
    for (const auto& [key, names] : *keys) {
      expect(toml::node_type::table, key, names);
      for (const auto& [name, content] : *names.as_table()) {
        expect(toml::node_type::string, name, content);
        values.push_back({to_text(key, key.source()), to_text(name, name.source()),
                          to_text(content.ref<std::string>(), content.source())});
      }
    }
    return values;
  }

 private:
  [[noreturn]] void refuse(const toml::source_region& where, const std::string& what) const {
    throw UsageError(file_.string() + ", line " + std::to_string(where.begin.line) + ": " + what);
  }

  [[noreturn]] void refuse(const toml::source_region& where, std::string_view name,
                           std::string_view expected) const {
    refuse(where, std::string(name) + " must be " + std::string(expected));
  }

  void expect(toml::node_type type, const toml::key& key, const toml::node& given) const {
    if (given.type() != type) refuse(key.source(), key, in_words(type));
  }

  // A misspelt setting must not silently leave its default in force.
  void check_against(const toml::table& known, const toml::table& given) const {
    for (const auto& [key, content] : given) {
      const toml::node* const model = known.get(key);
      if (model == nullptr) {
        std::string names;
        for (const auto& entry : known) add_to_list(names, entry.first);
        refuse(key.source(), "unknown setting " + std::string(key) + "; expected one of " + names);
      }
      expect(model->type(), key, content);
      if (model->is_table() && key != "registry")
        check_against(*model->as_table(), *content.as_table());
    }
  }

  const toml::node& node(std::string_view path) const {
    return *(given_.at_path(path) ? given_ : defaults_).at_path(path).node();
  }

  Text to_text(std::string_view utf8, const toml::source_region& where) const {
    const auto bytes = from_utf8(utf8, code_page_);
    if (!bytes || bytes->find('\0') != std::string::npos) {
      refuse(where, "the text", "within code page " + std::to_string(static_cast<int>(code_page_)));
    }
    return {*bytes};
  }

  fs::path file_;
  toml::table defaults_ = toml::parse(first_settings);
  toml::table given_;
  CodePage code_page_;
};

fs::path find_or_create(const fs::path& folder) {
  using fs::perms;
  fs::path file = folder / "workstation.toml";
  try {
    fs::create_directories(folder);
    platform::create_once(
        file, first_settings,
        perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  } catch (const std::system_error& error) {
    throw UsageError("cannot make a workstation in " + folder.string() + ": " +
                     error.code().message());
  }
  if (!is_regular_file(file) || access(file.c_str(), R_OK) != 0) {
    throw UsageError("cannot read " + file.string());
  }
  return file;
}

}  // namespace

Settings load_settings(const fs::path& folder) {
  const SettingsFile file(find_or_create(folder));
  const auto clock = file.checked<std::string>(
      "workstation.clock", R"("private" or "system")",
      [](const auto& name) { return name == "private" || name == "system"; });
  const auto oem_flag =
      file.checked<std::int64_t>("application.oem_flag", "from -32768 to 32767",
                                 [](auto n) { return std::in_range<std::int16_t>(n); });
  const auto dsn = file.value<std::string>("database.dsn");
  const auto database_file =
      file.checked<std::string>("database.file", "a file's name", [&](const auto& name) {
        return !dsn.empty() || (!name.empty() && name.find('\0') == std::string::npos);
      });
  const auto net_address = file.value<std::string>("workstation.net_address");
  return {.folder = absolute(folder),
          .apptitle = file.text("application.apptitle"),
          .appid = file.text("application.appid"),
          .regkey = file.text("application.regkey"),
          .g_branch_no = file.text("application.g_branch_no"),
          .system_init = file.value<bool>("application.system_init"),
          .oem_flag = static_cast<std::int16_t>(oem_flag),
          .code_page = file.code_page(),
          .uses_system_clock = clock == "system",
          .net_address = net_address.empty() ? host_name() : net_address,
          .database_file = folder / database_file,
          .dsn = dsn,
          .database_name = file.text("database.name"),
          .login = file.text("database.login"),
          .registry = file.registry()};
}

}  // namespace store::host
