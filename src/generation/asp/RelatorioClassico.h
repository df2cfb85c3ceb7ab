#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// Whether the project has a page of type "Login" in any of its systems: its classic pages then
// ask for the chosen company (the session value EMPRESAID).
bool TemSenha(GenerationContext &context);

} // namespace pelmora::generation::asp
