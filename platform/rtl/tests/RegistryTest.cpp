/*
 * Exercises TRegistry on a file of its own in a temporary directory, chosen through an environment
 * variable that the fixture sets before each test and clears after it. The tests open or create a
 * key first, because values are read and written relative to the open key, and use a second object
 * to prove that values last.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/rtl/Registry.h"

using namespace rtl;

namespace {

const char* const kKey = "Software\\Corvana\\preferencias\\NotaEntradaImportacaoXML";

class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The directory sub is not created here, so storing the first key has to work without it.
        qputenv("CORVANA_REGISTRY_FILE", (dir_.path() + "/sub/registry.ini").toUtf8());
    }
    // The environment belongs to the whole process, so a value left behind would point later tests
    // at a deleted directory.
    void TearDown() override { qunsetenv("CORVANA_REGISTRY_FILE"); }
    QTemporaryDir dir_;
};

TEST_F(Registry, MissingKeyAndValuesReadEmpty) {
    TRegistry reg;
    // The second argument says whether to create a missing key; with false the call just reports
    // failure.
    EXPECT_FALSE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadString("caminho"), "");
    EXPECT_FALSE(reg.KeyExists(kKey));
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    // The leading backslash counts from the root, not from the open key, and shows that creating
    // kKey made its parents too.
    EXPECT_TRUE(reg.KeyExists("\\Software\\Corvana"));
    EXPECT_EQ(reg.ReadString("caminho"), "");
    EXPECT_FALSE(reg.ValueExists("caminho"));
    EXPECT_THROW(reg.ReadInteger("caminho"), ERegistryException);
}

TEST_F(Registry, ValuesSurviveANewSession) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString("caminho", "C:\\XML\\cte.xml");
        reg.WriteString("caminhoBackup", "C:\\XML\\bkp");
        reg.WriteInteger("contador", 3);
        reg.CloseKey();
        // After CloseKey no key is open to hold the value, so the write raises.
        EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadString("caminho"), "C:\\XML\\cte.xml");
    EXPECT_EQ(reg.ReadString("CAMINHOBACKUP"), "C:\\XML\\bkp");
    EXPECT_EQ(reg.ReadInteger("contador"), 3);
    // The stored 3 reads as true: a value other than 1 can count as true.
    EXPECT_TRUE(reg.ReadBool("contador"));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"caminho", "caminhoBackup", "contador"}));
    EXPECT_TRUE(reg.DeleteValue("contador"));
    EXPECT_FALSE(reg.DeleteValue("contador"));
    // Other roots are other places.
    TRegistry machine;
    machine.SetRootKey(HKEY::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.OpenKey(kKey, false));
}

}  // namespace
