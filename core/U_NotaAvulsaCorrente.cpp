/*
 * Keeps one replaceable reader in a local static, which NotaAvulsaAtual calls on each request,
 * returning nullopt while none is set.
 */
#include "core/U_NotaAvulsaCorrente.h"

std::function<std::optional<NotaAvulsaCorrente>()>& LeitorNotaAvulsaCorrente() {
    static std::function<std::optional<NotaAvulsaCorrente>()> leitor;
    return leitor;
}

std::optional<NotaAvulsaCorrente> NotaAvulsaAtual() {
    const auto& leitor = LeitorNotaAvulsaCorrente();
    if (!leitor) return std::nullopt;
    return leitor();
}
