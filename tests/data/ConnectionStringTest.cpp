#include "platform/sql/ConnectionString.h"

#include "data/StoreConnection.h"
#include "platform/sql/DatabaseError.h"

#include <gtest/gtest.h>

using namespace bp::platform::sql;

TEST(ConnectionString, StoreStringKeepsItsKeywordsAndOrder) {
    EXPECT_EQ(bp::data::storeConnectionString("db1.shop.local,1433", "STORE", "CORADMIN", "s3cret").toStdString(),
              "Provider=SQLOLEDB;Data Source='db1.shop.local,1433';Initial Catalog='STORE';User ID='CORADMIN';"
              "Password='s3cret';Pooling=True;");
}

// Whatever a value holds, the string reads back as the same four values and no
// other keyword appears.
TEST(ConnectionString, NoValueCanAddAKeyword) {
    const QString values[] = {
        "O'Brien", "a;Password=x", "x';Initial Catalog='master", "''", "'", "\"quoted\"", "}{=;", " padded ", "",
    };
    for (const QString& v : values) {
        const QString text = bp::data::storeConnectionString(v, v + "db", "CORADMIN", v + "pw");
        const ConnectionProperties p = parseAdoConnectionString(text);
        EXPECT_EQ(p.size(), 6u) << text.toStdString();
        EXPECT_EQ(p.at("Data Source"), v) << text.toStdString();
        EXPECT_EQ(p.at("Initial Catalog"), v + "db") << text.toStdString();
        EXPECT_EQ(p.at("Password"), v + "pw") << text.toStdString();
        EXPECT_EQ(p.at("provider"), "SQLOLEDB");
    }
}

TEST(ConnectionString, ParsesUnquotedAndDoubleQuotedValues) {
    const ConnectionProperties p =
        parseAdoConnectionString(" Data Source = host ; Password=\"a\"\"b;c\";User ID='u';;Pooling=True");
    EXPECT_EQ(p.at("data source"), "host");
    EXPECT_EQ(p.at("Password"), "a\"b;c");
    EXPECT_EQ(p.at("User ID"), "u");
    EXPECT_EQ(p.at("Pooling"), "True");
}

TEST(ConnectionString, RejectsMalformedStrings) {
    for (const char* text : {"Password='open", "Data Source", "Password='a'b;", "=x;"})
        EXPECT_THROW(parseAdoConnectionString(text), DatabaseError) << text;
}

TEST(ConnectionString, OdbcValuesAreBracedWhenTheyCouldEndEarly) {
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {
        {"STORE", "STORE"},   {"", ""},         {"pw;DATABASE=master", "{pw;DATABASE=master}"}, {"{x", "{{x}"},
        {" lead", "{ lead}"}, {"p=q", "{p=q}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteOdbcValue(c.value).toStdString(), c.quoted) << c.value;
    // No escape for "}" is understood by every driver; such a value is refused.
    for (const char* value : {"x};UID=evil", "a}b", "}"})
        EXPECT_THROW(quoteOdbcValue(value), DatabaseError) << value;
}

TEST(ConnectionString, SplitsHostAndPort) {
    EXPECT_EQ(splitServerAddress("db1,1433").host, "db1");
    EXPECT_EQ(splitServerAddress("db1, 1433").port, "1433");
    EXPECT_EQ(splitServerAddress("db1\\SQLEXPRESS").host, "db1\\SQLEXPRESS");
    EXPECT_TRUE(splitServerAddress("db1").port.isEmpty());
}
