// The names each plug-in library offers the host: read from the library file's dynamic symbol table, as
// the host's dlsym finds them, without loading it. Each library exports its entry points and print
// exports and nothing else.

#include <elf.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <cstring>
#include <ostream>

namespace {

// The defined global (or weak) names of an ELF64 shared library's dynamic symbol table; empty when the
// file cannot be read as one.
QSet<QString> NomesExportados(const QString& caminho) {
    QFile arquivo(caminho);
    // A missing or unreadable library ends as an empty set, which the test reports together with
    // the path.
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = arquivo.readAll();
    // Tells whether a range lies inside the file. Offsets and sizes come from the file and their
    // 64-bit sum could wrap round, so the size is compared with what is left after the start. With
    // 1000 bytes, start 900 and size 200, 200 is more than the 100 left and the range is refused;
    // a start beyond the end fails first, so the subtraction cannot go below zero.
    const auto cabe = [&](quint64 inicio, quint64 tamanho) {
        return inicio <= quint64(b.size()) && tamanho <= quint64(b.size()) - inicio;
    };
    Elf64_Ehdr eh;
    if (!cabe(0, sizeof eh)) return {};
    // Copied into a local structure, here and for the sections and symbols below, because the
    // bytes at an offset in the buffer need not be aligned for a direct read.
    std::memcpy(&eh, b.constData(), sizeof eh);
    // The structures used here are the 64-bit ones, so a file of the other class is turned away
    // before its fields are misread.
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return {};
    // The whole section table is checked once here, entry size included, and secao relies on it.
    // The count has 16 bits, so its product with the entry size cannot overflow.
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || !cabe(eh.e_shoff, quint64(eh.e_shnum) * sizeof(Elf64_Shdr)))
        return {};
    // Reads one section header without a check of its own: the index must be below e_shnum.
    const auto secao = [&](int i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, b.constData() + eh.e_shoff + quint64(i) * sizeof sh, sizeof sh);
        return sh;
    };
    QSet<QString> nomes;
    for (int i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr dynsym = secao(i);
        // In a symbol table sh_link is the index of the section holding its names. It is checked
        // here because the next line passes it to secao.
        if (dynsym.sh_type != SHT_DYNSYM || dynsym.sh_link >= eh.e_shnum) continue;
        const Elf64_Shdr strtab = secao(int(dynsym.sh_link));
        // A table that runs past the end of the file discards names already gathered too, so a
        // damaged library counts as unreadable rather than as one with few exports.
        if (!cabe(dynsym.sh_offset, dynsym.sh_size) || !cabe(strtab.sh_offset, strtab.sh_size)) return {};
        // Steps by whole entries and ignores an incomplete one at the end: with 24-byte entries
        // and a size of 60, those at 0 and 24 are read, and 48 is not, since 72 exceeds 60.
        for (quint64 k = 0; k + sizeof(Elf64_Sym) <= dynsym.sh_size; k += sizeof(Elf64_Sym)) {
            Elf64_Sym s;
            std::memcpy(&s, b.constData() + dynsym.sh_offset + k, sizeof s);
            const int ligacao = ELF64_ST_BIND(s.st_info);
            // Undefined symbols are those the library itself takes from others, such as Qt
            // functions, and are not its exports; local ones cannot be found by dlsym. The binding
            // is the upper half of st_info: 0x12 gives 1, a global symbol.
            if (s.st_shndx == SHN_UNDEF || (ligacao != STB_GLOBAL && ligacao != STB_WEAK)) continue;
            // Offset 0 is the empty name, and one at or beyond the table's size would point
            // outside it.
            if (s.st_name == 0 || s.st_name >= strtab.sh_size) continue;
            const char* nome = b.constData() + strtab.sh_offset + s.st_name;
            // The length is bounded by what remains of the string table, in case the last name has
            // no terminator: at offset 480 of 500, at most 20 bytes are read. The set keeps a name
            // once even if the table holds it several times.
            nomes.insert(QString::fromLatin1(nome, int(qstrnlen(nome, uint(strtab.sh_size - s.st_name)))));
        }
    }
    return nomes;
}

// One library and the full list of names it must export. The library is given without ".so", since
// the same text also becomes the test's name, where GoogleTest allows just letters, digits and
// underscores.
struct CasoBiblioteca {
    const char* biblioteca;
    QStringList exportacoes;
};
// GoogleTest finds this function through the argument's type, so it must stay in the namespace of
// CasoBiblioteca. It makes messages show the library's name instead of the whole structure.
void PrintTo(const CasoBiblioteca& c, std::ostream* os) {
    *os << c.biblioteca;
}

class PluginExports : public ::testing::TestWithParam<CasoBiblioteca> {};

// The plug-ins sit beside the host program, where it loads them from.
TEST_P(PluginExports, AreExactlyTheEntryPointsAndPrintExportsOfTheLibrary) {
    const CasoBiblioteca& c = GetParam();
    const QString caminho = QFileInfo(QStringLiteral(CORVANA_HOST_PROGRAM))
                                .dir()
                                .filePath(QString::fromLatin1(c.biblioteca) + ".so");
#ifndef CORVANA_MODNOTASFISCAIS_BUILT
    // A tree configured without the fiscal-notes folders has no such library to read.
    if (QLatin1String(c.biblioteca) == QLatin1String("ModNotasFiscais")) GTEST_SKIP() << "not in this tree";
#endif
    // An empty result is fatal here, since otherwise an unreadable file would be reported as a
    // library with all its names missing.
    const QSet<QString> exportados = NomesExportados(caminho);
    ASSERT_FALSE(exportados.isEmpty()) << caminho.toStdString();
    const QSet<QString> esperados(c.exportacoes.begin(), c.exportacoes.end());
    // The set drops repeats, so a smaller size means a repeated name: three entries with one given
    // twice leave two. This guards the lists in this source, not the library.
    ASSERT_EQ(esperados.size(), c.exportacoes.size()) << "a name listed twice";
    // The two differences together make the match exact. With DBSync and LibExit expected, and
    // DBSync and Extra exported, faltam ends as LibExit and sobram as Extra. A renamed export
    // therefore shows up in both.
    QStringList faltam = QStringList(esperados.begin(), esperados.end()), sobram;
    faltam.removeIf([&](const QString& n) { return exportados.contains(n); });
    for (const QString& n : exportados)
        if (!esperados.contains(n)) sobram << n;
    // The order in a QSet is arbitrary and can change from run to run; sorting keeps the messages
    // comparable.
    faltam.sort();
    sobram.sort();
    // Both checks are EXPECT, so one run reports missing and surplus names together.
    EXPECT_TRUE(faltam.isEmpty()) << "missing: " << faltam.join(", ").toStdString();
    EXPECT_TRUE(sobram.isEmpty()) << "not an export of the library: " << sobram.join(", ").toStdString();
}

// Must change along with the library's exports, in either direction. Names are compared letter by
// letter, capitals included, so both styles, ex_impressao_nota_saida_lorvane and
// ex_ImpressaoNotaSaidaLorvaneNovo, have to stand here just as exported. A function exported under
// a C++ mangled name would be missing under its plain one and surplus under the other. Order and
// grouping serve the reader alone, since the list is turned into a set.
const QStringList kModFaturamento = {
    // Entry points.
    "DBSync", "LibExit", "executa_faturamento", "ex_nota_avulsa",
    // Sanitary certificates.
    "ex_impressao_certificado_sanitario_tolmar", "ex_impressao_certificado_sanitario_tolmarnorte",
    "ex_impressao_certificado_sanitario_dramor", "ex_impressao_certificado_sanitario_quissa",
    "ex_impressao_certificado_sanitario_nevasco", "ex_impressao_certificado_sanitario_nevasco_ombrela",
    "ex_impressao_certificado_sanitario_nevasco_borvala", "ex_ImpressaoCertificadoSanitarioNevascoTorbel",
    "ex_impressao_certificado_sanitario_marvesk", "ex_impressao_certificado_sanitario_fenwal",
    "ex_impressao_certificado_sanitario_sanvite", "ex_impressao_certificado_sanitario_trindeo",
    "ex_impressao_certificado_sanitario_demanta", "ex_impressao_certificado_sanitario_velturo",
    "ex_impressao_certificado_sanitario_avulso_quorfe", "ex_impressao_certificado_sanitario_zorvic_alimentos",
    // Animal transit guides.
    "ex_impressao_guia_transito_tolmar", "ex_impressao_guia_transito_ostrel",
    "ex_ImpressaoGuiaTransitoQuissa", "ex_impressao_guia_transito_nevasco",
    "ex_impressao_guia_transito_nevasco_ombrela", "ex_ImpressaoGuiaTransitoNevascoTorbel",
    "ex_impressao_guia_transito_quintrel", "ex_impressaoGuiaTransitoBrumal",
    "ex_impressao_guia_transito_brumal_fonteval", "ex_impressao_guia_transito_torbel",
    "ex_impressao_guia_transito_trindeo", "ex_impressao_guia_transito_velturo",
    "ex_impressao_guia_transito_avulso_quorfe", "ex_impressao_guia_transito_zorvic_alimentos",
    // Trade bills.
    "ex_impressao_duplicata_dramor", "ex_impressao_duplicata_lorvane", "ex_impressao_duplicata_valdrino",
    "ex_impressao_duplicata_silvatro", "ex_impressao_duplicata_demanta",
    // Outgoing notes, the stand-alone service note among them.
    "ex_ImpressaoNotaSaidaPedralva", "ex_impressao_nota_saida_avulsa_servico_Vindema",
    "ex_impressao_nota_saida_tolmar", "ex_impressao_nota_saida_tolmarnorte",
    "ex_impressao_nota_saida_lorvane", "ex_ImpressaoNotaSaidaLorvaneNovo", "ex_impressao_nota_saida_amblor",
    "ex_impressao_nota_saida_nevasco", "ex_impressao_nota_saida_nevasco_continuo",
    "ex_impressao_nota_saida_nevasco_ulvena", "ex_impressao_nota_saida_ombrela",
    "ex_impressao_nota_saida_nevasco_resqua", "ex_impressao_nota_saida_nevasco_borvala",
    "ex_impressao_nota_saida_marvesk", "ex_impressao_nota_saida_marveskcp", "ex_impressao_nota_saida_tessalo",
    "ex_impressao_nota_saida_fenwal", "ex_ImpressaoNotaSaidaPelvor", "ex_impressao_nota_saida_drusko",
    "ex_impressao_nota_saida_valdrino", "ex_impressao_nota_saida_galven", "ex_impressao_nota_saida_silvatro",
    "ex_impressao_nota_saida_orlisa", "ex_impressao_nota_saida_demanta",
    // Stand-alone notes.
    "ex_ImpressaoNotaAvulsaPedralva", "ex_impressao_nota_avulsa_quenol", "ex_impressao_nota_avulsa_vexagraf",
    "ex_impressao_nota_avulsa_tolmar", "ex_impressao_nota_avulsa_tolmarnorte",
    "ex_ImpressaoNotaAvulsaVindemaSurameta", "ex_impressao_nota_avulsa_dramor",
    "ex_impressao_nota_avulsa_lorvane", "ex_ImpressaoNotaAvulsaLorvaneNovo",
    "ex_impressao_nota_avulsa_amblor", "ex_impressao_nota_avulsa_nevasco",
    "ex_impressao_nota_avulsa_nevasco_continuo", "ex_impressao_nota_avulsa_nevasco_ulvena",
    "ex_impressao_nota_avulsa_nevasco_ombrela", "ex_impressao_nota_avulsa_nevasco_resqua",
    "ex_impressao_nota_avulsa_nevasco_borvala", "ex_impressao_nota_avulsa_marvesk",
    "ex_impressao_nota_avulsa_marveskcp", "ex_impressao_nota_avulsa_tessalo",
    "ex_impressao_nota_avulsa_fenwal", "ex_ImpressaoNotaAvulsaPelvor", "ex_impressao_nota_avulsa_drusko",
    "ex_impressao_nota_avulsa_galven", "ex_impressao_nota_avulsa_kestra", "ex_impressao_nota_avulsa_silvatro",
    "ex_impressao_nota_avulsa_orlisa", "ex_impressao_nota_avulsa_demanta",
    // Return notes.
    "ex_ImpressaoNotaDevolucaoPedralva", "ex_impressao_nota_devolucao_tolmarnorte",
    "ex_impressao_nota_devolucao_lorvane", "ex_ImpressaoNotaDevolucaoLorvaneNovo",
    "ex_impressao_nota_devolucao_amblor", "ex_impressao_nota_devolucao_nevasco",
    "ex_impressao_nota_devolucao_nevasco_continuo", "ex_impressao_nota_devolucao_nevasco_ulvena",
    "ex_impressao_nota_devolucao_nevasco_ombrela", "ex_impressao_nota_devolucao_nevasco_resqau",
    "ex_impressao_nota_devolucao_nevasco_borvala", "ex_impressao_nota_devolucao_marvesk",
    "ex_impressao_nota_devolucao_marveskcp", "ex_impressao_nota_devolucao_tessalo",
    "ex_impressao_nota_devolucao_fenwal", "ex_ImpressaoNotaDevolucaoPelvor",
    "ex_impressao_nota_devolucao_drusko", "ex_impressao_nota_devolucao_galvene",
    "ex_impressao_nota_devolucao_silvatro", "ex_impressao_nota_devolucao_demanta",
    // Bank slips on pre-printed forms.
    "ex_impressao_boleto_demanta", "ex_imprime_boletos_nota_saida_banco_do_brasil",
    "ex_imprime_boletos_nota_saida_bradesco", "ex_imprime_boletos_nota_saida_credinosp",
    "ex_imprime_boletos_nota_saida_real"};

// Many names also stand in the list above, but each library is checked against its own list, so an
// export added to both libraries must be entered twice. Similar names may still differ:
// ex_ImpressaoGuiaTransitoBrumal here has a capital where the other list has
// ex_impressaoGuiaTransitoBrumal, and the comparison treats them as two names.
const QStringList kModNotasFiscais = {
    // Entry points.
    "DBSync", "Ex_F_NotasFiscais", "LibExit",
    // Certificates and guides on the host's certificate screens.
    "ex_impressao_certificado_sanitario_avulso_dramor", "ex_impressao_certificado_sanitario_tolmar",
    "ex_impressao_certificado_sanitario_tolmarnorte", "ex_impressao_certificado_sanitario_dramor",
    "ex_impressao_certificado_sanitario_quissa", "ex_impressao_certificado_sanitario_nevasco",
    "ex_impressao_certificado_sanitario_nevasco_ombrela",
    "ex_impressao_certificado_sanitario_nevasco_borvala", "ex_ImpressaoCertificadoSanitarioNevascoTorbel",
    "ex_impressao_certificado_sanitario_marvesk", "ex_impressao_certificado_sanitario_marvesk_dorvaz",
    "ex_impressao_certificado_sanitario_fenwal", "ex_impressao_certificado_sanitario_sanvite",
    "ex_impressao_certificado_sanitario_trindeo", "ex_impressao_certificado_sanitario_orlisa",
    "ex_impressao_certificado_sanitario_demanta", "ex_impressao_certificado_sanitario_quorfe",
    "ex_impressao_certificado_sanitario_zorvic_alimentos", "ex_impressao_guia_transito_avulso_dramor",
    "ex_impressao_guia_transito_tolmar", "ex_impressao_guia_transito_tolmarnorte",
    "ex_impressao_guia_transito_ostrel", "ex_impressao_guia_transito_dramorbeef",
    "ex_ImpressaoGuiaTransitoQuissa", "ex_impressao_guia_transito_lorvane",
    "ex_impressao_guia_transito_nevasco", "ex_impressao_guia_transito_nevasco_ombrela",
    "ex_ImpressaoGuiaTransitoNevascoTorbel", "ex_impressao_guia_transito_quintrel",
    "ex_impressao_guia_transito_marvesk", "ex_impressao_guia_transito_marvesk_dorvaz",
    "ex_ImpressaoGuiaTransitoBrumal", "ex_impressao_guia_transito_brumal_fonteval",
    "ex_impressao_guia_transito_torbel", "ex_impressao_guia_transito_trindeo",
    "ex_impressao_guia_transito_demanta", "ex_impressao_guia_transito_quorfe",
    "ex_impressao_guia_transito_zorvic_alimentos"};

// Makes one test of each library, so they pass, fail or are skipped separately. The last argument
// names each test after its library, ending it in /ModFaturamento instead of /0. A further plug-in
// is covered by adding its own CasoBiblioteca here.
INSTANTIATE_TEST_SUITE_P(Host, PluginExports,
                         ::testing::Values(CasoBiblioteca{"ModFaturamento", kModFaturamento},
                                           CasoBiblioteca{"ModNotasFiscais", kModNotasFiscais}),
                         [](const auto& info) { return std::string(info.param.biblioteca); });

}  // namespace
