#pragma once
// The host of the headless run: the key script as input, a printer that
// collects what it is sent, files created in one directory, and a clock that
// moves only when the machine waits for the retrace.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/file_table.hpp"
#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"
#include "platform/pc/machine.hpp"

namespace script {

class ScriptHost : public pc::Host {
public:
    // The files go into `dir`, in `form` (toggles: the document's codes).
    ScriptHost(std::vector<Arrival> arrivals, std::string dir, dosfiles::CopyForm form,
               const cp437::ToggleCodes& toggles, bool printerFails);
    bool waitForInput(pc::Machine& machine) override;
    void consoleWritten(const std::uint8_t* bytes, std::size_t n) override;
    bool printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) override;
    bool createNewFile(const char* name, int& hostHandle) override;
    bool writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n,
                   std::uint16_t& written) override;
    void closeFile(int hostHandle) override;
    std::uint64_t nowMicros() override { return clock_; }
    void sleepUntilMicros(std::uint64_t when) override;

    const std::vector<std::uint8_t>& stdoutBytes() const { return stdout_; }
    const std::vector<std::uint8_t>& printerBytes() const { return printer_; }
    // Every file the program created, as the disk holds it now.
    std::map<std::string, std::vector<std::uint8_t>> files() const;
    // From now on every wait for input leaves a snapshot in `waits`.
    void recordWaits(std::vector<WaitSnapshot>* waits) { waits_ = waits; }

private:
    std::vector<Arrival> arrivals_;
    std::size_t next_ = 0;
    bool printerFails_;
    std::uint64_t clock_ = 0;
    std::vector<std::uint8_t> stdout_;
    std::vector<std::uint8_t> printer_;
    std::vector<std::string> created_;
    dosfiles::FileTable fileTable_;
    std::vector<WaitSnapshot>* waits_ = nullptr;
};

}  // namespace script
