#include "common/exit_status.h"

#include <filesystem>
#include <new>

#include "common/errors.h"
#include "common/headless.h"
#include "common/runner.h"

namespace dietrix {

Ending endingFor(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DataFileError& e) {
        return {kExitDataFile, e.what()};
    } catch (const ProgramNotAvailable& e) {
        return {kExitDataFile, e.what()};
    } catch (const std::filesystem::filesystem_error& e) {
        return {kExitDataFile, e.what()};
    } catch (const StartError& e) {
        return {kExitWrongCommandLine, e.what()};
    } catch (const ScriptError& e) {
        return {kExitWrongCommandLine, std::string("key script: ") + e.what()};
    } catch (const std::bad_alloc&) {
        return {kExitInternalError, "internal error: out of memory"};
    } catch (const std::exception& e) {
        return {kExitInternalError, std::string("internal error: ") + e.what()};
    } catch (...) {
        return {kExitInternalError, "internal error"};
    }
}

}  // namespace dietrix
