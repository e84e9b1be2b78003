/*
 * Gives a test an open shop, the qv object to call, and ways to step in between that object and
 * its database. execute() and query() use fresh connections, while tamper() wraps the one that the
 * tested code uses.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "sysservices/globals.h"
#include "sysservices/nvo_qv.h"
#include "tests/support/shop.h"
#include "tests/support/values.h"

namespace store::testing {

// Passes everything on to a real connection, except what a test wants to go differently.
class TamperedConnection : public Connection {
 public:
  explicit TamperedConnection(std::shared_ptr<Connection> real) : real_(std::move(real)) {}

  std::optional<SqlRow> select(const std::string& statement,
                               std::span<const SqlInput> inputs) override {
    // The inputs belong to the original statement, so a replacement runs without them.
    return real_->select(query_instead.empty() ? statement : query_instead,
                         query_instead.empty() ? inputs : inputs.first(0));
  }
  std::int64_t change(const std::string& statement, std::span<const SqlInput> inputs) override {
    return real_->change(statement, inputs);
  }
  void commit() override {
    // Thrown before the real commit, so the changes are still pending and can be rolled back.
    if (commit_fails) throw SqlError("the disk is full");
    real_->commit();
  }
  void rollback() override { real_->rollback(); }

  std::string query_instead;
  bool commit_fails = false;

 private:
  std::shared_ptr<Connection> real_;
};

class ServicesFixture : public Test, public Shop {
 protected:
  ServicesFixture() { open(); }

  // Both through a second connection.
  void execute(const std::string& statement) const {
    const auto other = connect();
    other->change(statement, {});
    other->commit();
  }
  std::string query(const std::string& statement) const {
    // Gives the first column of the first row; a result without rows throws.
    return connect()->select(statement, {}).value().front().value_or("NULL");
  }

  static TamperedConnection& tamper() {
    // The wrapper shares the real connection, and sqlca keeps the wrapper alive. The returned
    // reference is good until sqlca's connection is replaced.
    const auto tampered = std::make_shared<TamperedConnection>(sqlca->connection);
    sqlca->connection = tampered;
    return *tampered;
  }

  // Members are initialised before the constructor's body, so qv is created before open() connects
  // sqlca.
  ObjectRef<nvo_qv> qv = ObjectRef<nvo_qv>::create();
};

}  // namespace store::testing
