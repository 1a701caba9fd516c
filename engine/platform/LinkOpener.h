#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web links with the desktop's opener, never through a shell. Only http and https
// links go out; anything else is refused with one log line.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when the link went to the opener.
    bool Open(const std::string& url);
    static bool IsWebLink(std::string_view url);

    // Every link handed to the opener, in order.
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    virtual bool Launch(const std::string& url) = 0;

private:
    std::vector<std::string> opened_;
};

// Records links instead of opening them: headless runs and tests.
class RecordingLinkOpener : public LinkOpener {
protected:
    bool Launch(const std::string&) override { return true; }
};

}  // namespace engine
