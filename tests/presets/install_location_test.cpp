// Locating a file of the installation folder through real registry values.
#include "presets/install_location.h"
#include "presets/plugin_identity.h"

#include "preset_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InstallLocation, IdentityTextNamesTheClassRegistrationKey)
{
    EXPECT_STREQ("SOFTWARE\\Classes\\CLSID\\{365AB2C5-FD28-4D7E-938E-E2458050F332}",
                 kPluginIdentityText);
}

TEST(InstallLocation, JoinsFolderAndFileWithExactlyOneBackslash)
{
    char path[kMaxInstallPath + 1];
    ASSERT_TRUE(joinFolderAndFile("C:\\Plugins\\zt\\", "ztReverbVST.ini", path, sizeof path));
    EXPECT_STREQ("C:\\Plugins\\zt\\ztReverbVST.ini", path);
    ASSERT_TRUE(joinFolderAndFile("C:\\Plugins\\zt", "ztReverbVST.ini", path, sizeof path));
    EXPECT_STREQ("C:\\Plugins\\zt\\ztReverbVST.ini", path);

    // The folder's kMaxInstallPath - 4 characters, one backslash and the 15 of the file name make
    // kMaxInstallPath + 12, more than the buffer holds even before the terminator.
    std::string longFolder(kMaxInstallPath - 4, 'x');
    EXPECT_FALSE(joinFolderAndFile(longFolder.c_str(), "ztReverbVST.ini", path, sizeof path));
}

TEST(InstallLocation, ModulePathRule)
{
    // The rows fix what counts as a module path: it must contain ".dll" in either case, and a
    // backslash to end the folder. The ".dll" may stand in a folder's name, as the module.bin row
    // shows, while forward slashes do not count as separators.
    struct Case {
        const char* modulePath;
        const char* expected; // nullptr: no path
    } cases[] = {
        {"C:\\Plugins\\zt\\ztReverbVST.dll", "C:\\Plugins\\zt\\ztReverbVST.ini"},
        {"C:\\Plugins\\zt\\ZTREVERBVST.DLL", "C:\\Plugins\\zt\\ztReverbVST.ini"},
        {"C:\\Plugins\\zt.dll\\module.bin", "C:\\Plugins\\zt.dll\\ztReverbVST.ini"},
        {"C:\\Plugins\\zt\\ztReverbVST.vst", nullptr},
        {"ztReverbVST.dll", nullptr},
        {"C:/Plugins/zt/ztReverbVST.dll", nullptr},
    };
    for (const Case& c : cases) {
        // The starting text makes a call that reports success without writing a path fail the
        // comparison below.
        char path[kMaxInstallPath + 1] = "unchanged";
        bool found = replaceModuleFileName(c.modulePath, "ztReverbVST.ini", path, sizeof path);
        EXPECT_EQ(c.expected != nullptr, found) << c.modulePath;
        // After a refusal the buffer's content is left unchecked, so callers can rely on the
        // result alone.
        if (c.expected) {
            EXPECT_STREQ(c.expected, path) << c.modulePath;
        }
    }
}

TEST(InstallLocation, ReadsTheRegistryPluginPathFirstThenTheModule)
{
    // A fresh registration has neither a plug-in path nor a module path, so the first lookup must
    // fail.
    TestRegistration registration;
    char path[kMaxInstallPath + 1];
    EXPECT_FALSE(locateInstallFile(registration.identity(), "ztReverbVST.ini", path, sizeof path));

    registration.setModulePath("C:\\Program Files\\zt\\ZTREVERBVST.DLL");
    ASSERT_TRUE(locateInstallFile(registration.identity(), "ztReverbVST.ini", path, sizeof path));
    EXPECT_STREQ("C:\\Program Files\\zt\\ztReverbVST.ini", path);

    // The module path on C: stays registered, so an answer on D: proves that the plug-in path is
    // preferred.
    registration.setPluginPath("D:\\Audio\\zt\\");
    ASSERT_TRUE(
        locateInstallFile(registration.identity(), "CorvaneztReverb.chm", path, sizeof path));
    EXPECT_STREQ("D:\\Audio\\zt\\CorvaneztReverb.chm", path);

    // Without the closing backslash the result must be the same folder, not a file named
    // "ztztReverbVST.ini" beside it.
    registration.setPluginPath("D:\\Audio\\zt");
    ASSERT_TRUE(locateInstallFile(registration.identity(), "ztReverbVST.ini", path, sizeof path));
    EXPECT_STREQ("D:\\Audio\\zt\\ztReverbVST.ini", path);
}

TEST(InstallLocation, ModuleWithoutDllOrTooLongValuesGiveNoPath)
{
    TestRegistration registration;
    char path[kMaxInstallPath + 1];
    registration.setModulePath("C:\\Plugins\\zt\\ztReverb.vst3");
    EXPECT_FALSE(locateInstallFile(registration.identity(), "ztReverbVST.ini", path, sizeof path));

    // A folder that does not fit is refused rather than cut to another one.
    registration.setPluginPath("C:\\" + std::string(300, 'a'));
    // The value is read directly because a false from locateInstallFile could also come from the
    // .vst3 module path set above. The folder is 303 characters long, the three of the drive and
    // 300 more.
    char folder[kMaxInstallPath + 1];
    EXPECT_FALSE(readPluginPathValue(registration.identity(), folder, sizeof folder));
}

} // namespace
