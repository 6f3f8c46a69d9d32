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

// Every value stays between its own two quotes: a quote inside is doubled, so
// no value can close early and add a keyword.
TEST(ConnectionString, AdoValuesDoubleTheirQuotes) {
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {
        {"O'Brien", "'O''Brien'"},
        {"x';Initial Catalog='master", "'x'';Initial Catalog=''master'"},
        {"''", "''''''"},
        {"'", "''''"},
        {"\"quoted\"", "'\"quoted\"'"},
        {"}{=;", "'}{=;'"},
        {" padded ", "' padded '"},
        {"", "''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteAdoValue(c.value).toStdString(), c.quoted) << c.value;
    EXPECT_EQ(bp::data::storeConnectionString("a;Password=x", "D'B", "CORADMIN", "p'w").toStdString(),
              "Provider=SQLOLEDB;Data Source='a;Password=x';Initial Catalog='D''B';User ID='CORADMIN';"
              "Password='p''w';Pooling=True;");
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
    // No escape for "}" is understood by every driver, and a NUL ends the
    // string where the driver reads it; such values are refused.
    for (const QString& value : {QString("x};UID=evil"), QString("a}b"), QString("}"), QString("pw") + QChar(0) + "x",
                                 QString("a\nb"), QString("\x7f")})
        EXPECT_THROW(quoteOdbcValue(value), DatabaseError) << value.toStdString();
}

TEST(ConnectionString, SplitsHostAndPort) {
    EXPECT_EQ(splitServerAddress("db1,1433").host, "db1");
    EXPECT_EQ(splitServerAddress("db1, 1433").port, "1433");
    EXPECT_EQ(splitServerAddress("db1\\SQLEXPRESS").host, "db1\\SQLEXPRESS");
    EXPECT_TRUE(splitServerAddress("db1").port.isEmpty());
}

namespace {

Endpoint endpoint(Endpoint::Kind kind, const QString& server, const QString& port, const QString& password,
                  const QString& driver = {}) {
    Endpoint e;
    e.kind = kind;
    e.server = server;
    e.port = port;
    e.database = QStringLiteral("STORE");
    e.user = QStringLiteral("CORADMIN");
    e.password = password;
    e.driver = driver;
    e.queryTimeoutSeconds = 45;
    return e;
}

} // namespace

// The DSN-less string: FreeTDS unless a driver is named, the SQL Server client
// settings only for SQL Server, values braced where they could end early, and
// always a final ";" (FreeTDS through Qt misreads the last attribute without it).
// FreeTDS's Timeout is half the query timeout, rounded up: it waits that long
// for an answer and as long again for the answer to its cancel.
TEST(ConnectionString, OdbcStringFromAnEndpoint) {
    using Kind = Endpoint::Kind;
    Endpoint quick = endpoint(Kind::SqlServer, "db1", "", "pw");
    quick.queryTimeoutSeconds = 1;
    const struct {
        Endpoint endpoint;
        const char* text;
    } cases[] = {
        {endpoint(Kind::SqlServer, "db1", "1433", "s3cret"),
         "DRIVER={FreeTDS};Server=db1;Port=1433;Database=STORE;UID=CORADMIN;PWD=s3cret;"
         "TDS_Version=7.4;ClientCharset=UTF-8;Timeout=23;"},
        {endpoint(Kind::SqlServer, "db1\\SHOP", "", "pw;Database=master", "ODBC Driver 18 for SQL Server"),
         "DRIVER={ODBC Driver 18 for SQL Server};Server=db1\\SHOP;Database=STORE;UID=CORADMIN;"
         "PWD={pw;Database=master};TDS_Version=7.4;ClientCharset=UTF-8;Timeout=23;"},
        {quick, "DRIVER={FreeTDS};Server=db1;Database=STORE;UID=CORADMIN;PWD=pw;"
                "TDS_Version=7.4;ClientCharset=UTF-8;Timeout=1;"},
        {endpoint(Kind::Odbc, "127.0.0.1", "5432", "Pg'pw;=1", "PostgreSQL Unicode"),
         "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;Database=STORE;UID=CORADMIN;PWD={Pg'pw;=1};"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odbcConnectionString(c.endpoint).toStdString(), c.text);
}

// A value that cannot be passed is refused naming its setting, never the value.
TEST(ConnectionString, OdbcStringRefusesWhatCannotBePassed) {
    using Kind = Endpoint::Kind;
    const Endpoint good = endpoint(Kind::SqlServer, "db1", "1433", "s3cret");
    const QString cannot = QStringLiteral(" of the store connection contains \"}\", which cannot be passed to an "
                                          "ODBC driver safely");
    const struct {
        Endpoint endpoint;
        QString message;
    } cases[] = {
        {endpoint(Kind::SqlServer, "db1", "1433", "Hunter2}"), "The password" + cannot},
        {endpoint(Kind::SqlServer, "db}1", "1433", "s3cret"), "The server" + cannot},
        {endpoint(Kind::SqlServer, "db1", "14}33", "s3cret"), "The server port" + cannot},
        {[&] {
             Endpoint e = good;
             e.database = "ST}ORE";
             return e;
         }(),
         "The database name" + cannot},
        {[&] {
             Endpoint e = good;
             e.user = "CORADMIN}";
             return e;
         }(),
         "The user name" + cannot},
        {endpoint(Kind::SqlServer, "db1", "", "s3cret", "Free}TDS"), "The ODBC driver name" + cannot},
        {endpoint(Kind::SqlServer, "db1", "1433", "Hunter2" + QString(QChar(0)) + "x"),
         "The password of the store connection holds a control character, which cannot be passed to an ODBC driver "
         "safely"},
        {endpoint(Kind::SqlServer, "db1", "", "s3cret", QString(1001, u'x')),
         "The ODBC driver name of the store connection is longer than 256 characters"},
        {endpoint(Kind::SqlServer, "db1", "1433", "Hunter2" + QString(122, u'x')),
         "The password of the store connection is longer than 128 characters"},
        {endpoint(Kind::SqlServer, QString(256, u'x'), "1433", "s3cret"),
         "The server of the store connection is longer than 255 characters"},
        {endpoint(Kind::Odbc, "db1", "", "s3cret"), "No ODBC driver named for the store connection"},
    };
    for (const auto& c : cases) {
        try {
            odbcConnectionString(c.endpoint);
            ADD_FAILURE() << "accepted: " << c.message.toStdString();
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
    }
}
