// A save written in play allocates nothing: the store makes the room of its writes (text, cipher,
// paths, folder creation) when it is made, and the records keep the room of their text. The bytes
// on disk are the ones the cipher has always written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "support/AllocationCounter.h"

namespace {

class SaveWriteAllocationTest : public testing_support::SaveStoreTest {};

constexpr const char* kUserFile = "UserData/UserData";
constexpr const char* kSlotFile = "UserData/UserSlotData";

// The files of {"Coin":1234,"LevelIndex":5} and of a tray holding a tier-2 coin and the prize
// "Trésor🪙" (two- and four-byte UTF-8, a UTF-16 surrogate pair) before eight empty slots, under the
// test pair: made with Python's PBKDF2 and the openssl command, not with this code.
constexpr const char* kUserBytes =
    "/KkDTgvUyZ/TdCFolkJnMZZ7d7o3qsexGXDBKpreRroQ9OmqoS1FYwCLK5/JHpNpmjFkX5jT2D128umSQkv0Ng==";
constexpr const char* kSlotBytes =
    "mdmAa7p2c4UFNTwfquMXfEPvwYhIoxNmADLM73rWSFp0rBHsybn1JkxQWUfc6Z4LYL7tbt+QGp8pxIL9ZrYwxfZyArq8g1QY"
    "3FxAyAk9OdcfrTSrXHuUYoEjy98E5tnjytorz4nWlJb7i/nd+T+GiCNWQaCUHpPiNvu5rdltdR93C/7HgWXkEGxCOsn9YaWa"
    "vymqaxQtxlg9PuKUZ4mU1nrZOi7gmM1u1W5ZUGlYcYBks69A0w+fRbvQ/IkpA/FVIh5i8N2KvkhkBvET3vFAjpc8GA2XqanM"
    "A+EHVsY+smTUY0rqs8HoZEGCGch8pzaLpPYSPVkuw2K1sxzUvzRc1lNQx95++ZHxWU+P5mbJmEEuCD4I0HZirW2dmcKPKST/"
    "Q8M3TgkY50Rrqk+lZ5scJWYScA7vr+mZceyB9y4M1wpwt7bHgoP1tNpUb6VJ7RXz677ML9mQXWXzyQfS8Ab7Wjuva+g3QLSH"
    "L4b+74j258EBM6okF0G2CfzsyEKwCvM7AuBkneYthjUZB1X+yaekUgK/Ph4TuTQNfuKsu5j2C9laBs5sn+2XXprsWn3qFqjw"
    "FFqAKu4a81Lkgn/vkDIHvOuWaFRDByNPiSqwioVXFNUAr/Wu3mfXluI23Mrc1nXU7RsIxoWbKRAginx/sj1RoLl0GZmztu3j"
    "oVfO+pLrvMg9Qtzg4gZgUZPDD1K8qHQWL69h5Yi22mZv5QmpzoIpQ8TbhQ3w47jxz6ZWDE+eGV49p8ksKPcA7LWNuBwe9r/A"
    "QTcz1k/Xc7dPMmKnZXTJdZRy3x8XczlA20bsbM4H6LM4QHh70JMMzQaEmaXsR3HCvoQpd47boFBO3QLM/Pp+lAzhj4lrwIbZ"
    "fTRRbf18gJmI+JuwBqIrPj5y+kE4jFSnGu2mFyyQY5wtCbmI1ynO9hZRoyHhXKnozUnWDfgdr4sE+Wfg2PYs+oTfITR4sgoz"
    "t5O+C7QlnGZFucyFMf/O/9W4c1nCe5U2TgwS0kYF2y+su9XutVJeQ29CNw1WBTbJ";

}  // namespace

// Both records saved as the decision frame saves them: into a data folder that is not there yet,
// again over the files, and after the folder was removed while playing (made again). No save
// allocates, and each leaves the same bytes.
TEST_F(SaveWriteAllocationTest, SavesAllocateNothingAndWriteTheSameBytes) {
    UserDataModel user(saves);
    UserSlotModel slots(saves);
    user.LoadOrDefault();
    slots.LoadOrDefault();
    user.UpdateCoin(1234);
    user.SetLevelIndex(5);
    const std::vector<SlotData> tray = {{2, ""}, {-1, "Trésor🪙"}};
    slots.Update(tray);
    ASSERT_FALSE(std::filesystem::exists(saves.DataPath()));

    struct Case {
        const char* name;
        void (*before)(const std::string& dataPath);
    };
    const Case cases[] = {
        {"first save, no folder yet", [](const std::string&) {}},
        {"saved again", [](const std::string&) {}},
        {"folder removed while playing",
         [](const std::string& dataPath) { std::filesystem::remove_all(dataPath); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(saves.DataPath());
        const long before = testing_support::HeapAllocations();
        slots.Save();
        user.Save();
        const long made = testing_support::HeapAllocations() - before;
        EXPECT_EQ(made, 0);
        EXPECT_EQ(ReadRaw(kUserFile), kUserBytes);
        EXPECT_EQ(ReadRaw(kSlotFile), kSlotBytes);
        EXPECT_TRUE(saves.UnsavedDataFiles().empty());
    }
}

// The room is only room: a record longer than it is still written whole and reads back.
TEST_F(SaveWriteAllocationTest, ARecordLongerThanTheRoomIsWrittenWhole) {
    UserSlotModel slots(saves);
    slots.LoadOrDefault();
    const std::string longName(LocalSaveData::WriteRoomTextBytes, 'x');
    const std::vector<SlotData> tray = {{-1, longName}, {-1, longName}};
    slots.Update(tray);
    slots.Save();
    slots.Save();
    UserSlotModel again(saves);
    again.Load();
    EXPECT_EQ(again.ToJson(), slots.ToJson());
    EXPECT_GT(DecryptRaw(kSlotFile).size(), 2 * LocalSaveData::WriteRoomTextBytes);
}
