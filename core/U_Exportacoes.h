#pragma once
// The print entry points of the library, found by the name the installation configured.
//
// Each customer layout is one C export forwarding its arguments unchanged to the layout's routine. The
// screens read the export's name from configuration and look it up here, in the table of exports of
// the same argument shape, so a configured name reaches only a print routine that takes the caller's
// arguments (never DBSync, LibExit or a screen entry point). Adding a layout is one line in the
// library's export unit:
//
//     EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tolmar, ImprimeNotaSaidaTolmar)
//
// and a caller:
//
//     ImprimeConfigurada<TImpressaoNotaFaturada>(LeConfiguracao("imprime_nota_saida").toString(),
//         "Não foi possível executar a impressão da(s) nota(s)!", &F_Nota_Faturada);

#include <QString>
#include <QStringList>
#include <map>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

class TF_Nota_Faturada;
class TNotaAvulsaImpressao;
class TF_eDoc;
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
class TF_Fretes_CTRC;
class TF_Nota_Entrada_Novo;
namespace textprint {
class TRDprint;
}
namespace data {
class Query;
}
namespace ui {
class Component;
}

// Raised with "erro tratado" when the configured name is empty or names no export of that shape;
// each caller catches it and shows its own message.
class ErroCarregandoDll : public rtl::Exception {
  public:
    ErroCarregandoDll() : rtl::Exception(QStringLiteral("erro tratado")) {}
    QString ClassName() const override { return QStringLiteral("ErroCarregandoDll"); }
};

// The argument shapes of the print exports.
// Sanitary certificates and transit guides: the address of the caller's variable holding the
// certificate parameter screen.
using TImpressaoCertificado = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**);
// Order-based sanitary certificates and transit guides: the address of the host's variable holding its
// certificate screen (the stand-alone certificate screen for the stand-alone layouts).
using TImpressaoCertificadoPedido = void (*)(TF_CertificadoInspecao**);
using TImpressaoCertificadoPedidoAvulso = void (*)(TF_CertificadoInspecaoAvulsa**);
// Outgoing notes and trade bills: the address of the caller's variable holding the invoiced-notes form.
using TImpressaoNotaFaturada = void (*)(TF_Nota_Faturada**);
// The stand-alone service note: the stand-alone-note screen (through the part the library's screen shares
// with the host's) and the dot-matrix printer.
using TImpressaoNotaServico = void (*)(TNotaAvulsaImpressao*, textprint::TRDprint*);
// Stand-alone and return notes: the owner of the routine's queries and the dot-matrix printer.
using TImpressaoNotaAvulsa = void (*)(ui::Component*, textprint::TRDprint*);
// Pre-printed bank slips: the addresses of the caller's variables holding the slip query and the printer.
using TImpressaoBoleto = void (*)(data::Query**, textprint::TRDprint**);
// Trade bills printed from the e-Doc manager: the address of the caller's variable holding the manager
// screen, whose bill query the layout reads.
using TImpressaoDuplicataEDoc = void (*)(TF_eDoc**);
// Road freight bills: the address of the caller's variable holding the freight-bill list, whose current
// and selected rows the layout prints. The library defines none.
using TImpressaoCTRC = void (*)(TF_Fretes_CTRC**);
// Incoming notes: the incoming register, its dot-matrix printer and the note's key
// (SEQUENCIAL_NOTA_ENTRADA). The library defines none yet; a configured name then finds nothing and the
// register says so.
using TImpressaoNotaEntrada = void (*)(TF_Nota_Entrada_Novo*, textprint::TRDprint*, int);
// The order-export files a customer's invoicing writes (configured in VELDA_VEN.ARQUIVO_FATURAMENTO's
// COMMAND): the query positioned on the order's row (order, company, folder, note situation, log flag).
// The library defines none yet; a configured name then finds nothing and the caller says so.
using TExportacaoPedido = void (*)(data::Query*);

// The exports of one argument shape, by their exact names.
template <class Rotina>
class TabelaExportacoes {
  public:
    static TabelaExportacoes& Instancia() {
        static TabelaExportacoes tabela;
        return tabela;
    }
    // Called at load by the export lines; a null routine takes the name out (tests put back the table).
    void Registra(const char* nome, Rotina rotina) {
        if (rotina)
            rotinas_[QString::fromLatin1(nome)] = rotina;
        else
            rotinas_.erase(QString::fromLatin1(nome));
    }
    // The routine of the trimmed name, spelled exactly (letter case included, as the operating system
    // looks exports up). An empty or unknown name raises ErroCarregandoDll.
    Rotina Busca(const QString& nome) const {
        const QString chave = nome.trimmed();
        if (chave.isEmpty()) throw ErroCarregandoDll();
        auto it = rotinas_.find(chave);
        if (it == rotinas_.end()) throw ErroCarregandoDll();
        return it->second;
    }
    QStringList Nomes() const {
        QStringList nomes;
        for (const auto& [nome, rotina] : rotinas_) nomes << nome;
        return nomes;
    }

  private:
    std::map<QString, Rotina> rotinas_;
};

template <class Rotina>
Rotina BuscaImpressao(const QString& nome) {
    return TabelaExportacoes<Rotina>::Instancia().Busca(nome);
}

// Runs the configured routine with the caller's arguments. An empty or unknown name shows the caller's
// message (error, OK) and prints nothing; a failure of the routine itself passes on unchanged.
// Returns whether the routine ran.
template <class Rotina, class... Args>
bool ImprimeConfigurada(const QString& nome, const QString& mensagem, Args&&... args) {
    Rotina rotina = nullptr;
    try {
        rotina = BuscaImpressao<Rotina>(nome);
    } catch (const ErroCarregandoDll&) {
        ui::MessageDlg(mensagem, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return false;
    }
    rotina(std::forward<Args>(args)...);
    return true;
}

// One export: the C entry point under its configured name, forwarding unchanged, and its table entry.
#define CORVANA_EXPORTA_IMPRESSAO_(Forma, nome, rotina, parametros, argumentos) \
    extern "C" void nome parametros {                                           \
        rotina argumentos;                                                      \
    }                                                                           \
    [[maybe_unused]] static const bool registra_##nome =                        \
        (TabelaExportacoes<Forma>::Instancia().Registra(#nome, &nome), true);

#define EXPORTA_IMPRESSAO_CERTIFICADO(nome, rotina)                 \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoCertificado, nome, rotina, \
                               (TF_Rel_Nota_Avulsa_Certificado_Inspecao * *f), (f))
#define EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(nome, rotina) \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoCertificadoPedido, nome, rotina, (TF_CertificadoInspecao * *f), (f))
#define EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO_AVULSO(nome, rotina)                \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoCertificadoPedidoAvulso, nome, rotina, \
                               (TF_CertificadoInspecaoAvulsa * *f), (f))
#define EXPORTA_IMPRESSAO_NOTA_FATURADA(nome, rotina) \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoNotaFaturada, nome, rotina, (TF_Nota_Faturada * *f), (f))
#define EXPORTA_IMPRESSAO_CTRC(nome, rotina) \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoCTRC, nome, rotina, (TF_Fretes_CTRC * *f), (f))
#define EXPORTA_IMPRESSAO_DUPLICATA_EDOC(nome, rotina) \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoDuplicataEDoc, nome, rotina, (TF_eDoc * *f), (f))
#define EXPORTA_IMPRESSAO_NOTA_SERVICO(nome, rotina)                \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoNotaServico, nome, rotina, \
                               (TNotaAvulsaImpressao * f, textprint::TRDprint * rd), (f, rd))
#define EXPORTA_IMPRESSAO_NOTA_AVULSA(nome, rotina)                \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoNotaAvulsa, nome, rotina, \
                               (ui::Component * owner, textprint::TRDprint * rd), (owner, rd))
#define EXPORTA_IMPRESSAO_NOTA_ENTRADA(nome, rotina)                \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoNotaEntrada, nome, rotina, \
                               (TF_Nota_Entrada_Novo * f, textprint::TRDprint * rd, int nota), (f, rd, nota))
#define EXPORTA_IMPRESSAO_BOLETO(nome, rotina)                 \
    CORVANA_EXPORTA_IMPRESSAO_(TImpressaoBoleto, nome, rotina, \
                               (data::Query * *q, textprint::TRDprint * *rd), (q, rd))
