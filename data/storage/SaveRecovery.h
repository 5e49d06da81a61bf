#pragma once
// What start-up does with a save file that cannot be read: it is logged, kept aside as
// "<child>.bad" for inspection (never read again, never overwritten by the next save), and the
// caller goes on with its default record.

#include <functional>
#include <string>

// Moves the data file aside and logs `reason` at exception level.
void SetAsideUnreadableSave(const std::string& fileChildPath, const std::string& reason);

// Runs `load`, which reads the data file `fileChildPath` and answers whether a file was read (false:
// none was, and `load` took its default). When `load` throws, or a file exists that the file layer
// could not read, the file is moved aside, the reason logged at exception level, and `useDefault`
// runs. True when nothing had to be set aside.
bool LoadOrSetAside(const std::string& fileChildPath, const std::function<bool()>& load,
                    const std::function<void()>& useDefault);
