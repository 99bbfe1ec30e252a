#include "incoming/xml/U_ConferenciaNFe.h"

#include <QStringList>
#include <vector>

#include "core/U_Utilitarios.h"
#include "incoming/xml/U_LeitorXML.h"
#include "platform/edocs/AssinaturaXml.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

const QString kAvisoNFeSemAssinatura = QStringLiteral(
    "Atenção! A NF-e não possui a assinatura digital do emitente: não é possível confirmar que o documento não foi "
    "alterado depois de emitido.");

namespace {

const QString kNaoRealizada = QStringLiteral(" Importação não realizada!");

QString Valor(double v) { return rtl::FormatFloat(QStringLiteral(",0.00"), v); }

// The layout's limit of items (nItem 1 to 990).
constexpr int kMaximoItens = 990;

struct Total {
    const char* campo;      // the element of ICMSTot
    const char* descricao;  // as the layout names it
};

// The totals that are the plain sums of their items' elements (rules of W03 to W15).
const Total kTotais[] = {
    {"vBC", "Base de Cálculo do ICMS"},
    {"vICMS", "Valor do ICMS"},
    {"vICMSDeson", "Valor do ICMS desonerado"},
    {"vFCP", "Valor do FCP"},
    {"vBCST", "Base de Cálculo do ICMS ST"},
    {"vST", "Valor do ICMS ST"},
    {"vFCPST", "Valor do FCP retido por ST"},
    {"vFCPSTRet", "Valor do FCP retido anteriormente por ST"},
    {"vProd", "Valor dos produtos"},
    {"vFrete", "Valor do frete"},
    {"vSeg", "Valor do seguro"},
    {"vDesc", "Valor do desconto"},
    {"vII", "Valor do II"},
    {"vIPI", "Valor do IPI"},
    {"vIPIDevol", "Valor do IPI devolvido"},
    {"vOutro", "Outras despesas acessórias"},
};

double Soma(double a, const QString& texto) { return hostdb::decimal::add(a, NumeroXML(texto)); }

bool Iguais(double a, double b) { return ComparaDecimais(2, a, b) == 0; }

}  // namespace

QString RecusaDocumentoNFe(const QString& texto, bool* semAssinatura) {
    if (semAssinatura) *semAssinatura = false;
    const edocs::TVerificacaoAssinatura assinatura = edocs::VerificaAssinaturaDocumento(texto, QStringLiteral("infNFe"));
    if (assinatura.situacao == edocs::SituacaoAssinatura::NaoConfere)
        return QStringLiteral("O documento foi alterado depois de assinado pelo emitente: a assinatura digital da NF-e "
                              "não confere (") +
               assinatura.motivo + QStringLiteral(").") + kNaoRealizada;

    TDocumentoXML doc;
    doc.Carrega(texto);
    const TNoXML raiz = doc.Raiz();
    const TNoXML inf = raiz.Nome() == QLatin1String("NFe") ? raiz.No(QStringLiteral("infNFe")) : raiz.No(QStringLiteral("NFe/infNFe"));
    const std::vector<TNoXML> itens = inf.Nos(QStringLiteral("det"));
    if (itens.empty()) return QStringLiteral("A NF-e não possui itens.") + kNaoRealizada;
    if (itens.size() > size_t(kMaximoItens))
        return QStringLiteral("A NF-e possui %1 itens e o leiaute da NF-e permite no máximo %2.")
                   .arg(itens.size())
                   .arg(kMaximoItens) +
               kNaoRealizada;

    // The items' sums, element by element.
    double somas[std::size(kTotais)] = {};
    auto soma = [&somas](const char* campo, const QString& valor) {
        for (size_t i = 0; i < std::size(kTotais); ++i)
            if (qstrcmp(kTotais[i].campo, campo) == 0) somas[i] = Soma(somas[i], valor);
    };
    bool importacao = false, faturamentoDiretoVeiculos = false;
    for (const TNoXML& det : itens) {
        const TNoXML prod = det.No(QStringLiteral("prod"));
        const TNoXML imposto = det.No(QStringLiteral("imposto"));
        // Only the items that make up the note's total (indTot 1) add to vProd.
        const QString indTot = prod.Texto(QStringLiteral("indTot"));
        if (indTot.isEmpty() || indTot == QLatin1String("1")) soma("vProd", prod.Texto(QStringLiteral("vProd")));
        for (const char* c : {"vFrete", "vSeg", "vDesc", "vOutro"}) soma(c, prod.Texto(QString::fromLatin1(c)));
        if (prod.Texto(QStringLiteral("CFOP")).startsWith(QLatin1Char('3'))) importacao = true;
        if (prod.Texto(QStringLiteral("veicProd/tpOp")) == QLatin1String("2")) faturamentoDiretoVeiculos = true;
        // The one group of the item's ICMS (ICMS00 ... ICMSSN900).
        for (const TNoXML& g : imposto.No(QStringLiteral("ICMS")).Filhos()) {
            for (const char* c : {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vFCPST", "vFCPSTRet"})
                soma(c, g.Texto(QString::fromLatin1(c)));
            soma("vST", g.Texto(QStringLiteral("vICMSST")));
        }
        soma("vII", imposto.Texto(QStringLiteral("II/vII")));
        soma("vIPI", imposto.Texto(QStringLiteral("IPI/IPITrib/vIPI")));
        soma("vIPIDevol", det.Texto(QStringLiteral("impostoDevol/IPI/vIPIDevol")));
    }

    const TNoXML icmsTot = inf.No(QStringLiteral("total/ICMSTot"));
    QStringList diferencas;
    double totais[std::size(kTotais)] = {};
    for (size_t i = 0; i < std::size(kTotais); ++i) {
        const TNoXML no = icmsTot.No(QString::fromLatin1(kTotais[i].campo));
        totais[i] = NumeroXML(no.Texto());
        // A total the document does not carry (older layouts) is not compared.
        if (no.Existe() && !Iguais(totais[i], somas[i]))
            diferencas << QStringLiteral("%1 (%2): total %3, soma dos itens %4")
                              .arg(QString::fromLatin1(kTotais[i].campo), QString::fromUtf8(kTotais[i].descricao),
                                   Valor(totais[i]), Valor(somas[i]));
    }
    // vNF (rule of W16): the products less the discount and the relieved ICMS, plus ST, FCP-ST, freight,
    // insurance, other expenses, II, IPI, returned IPI and services. The layout accepts the total with the
    // relieved ICMS not taken off, leaves the ST out on direct sales of new vehicles, and does not apply
    // the rule to imports (CFOP 3xxx); the services are added when the note carries them.
    const TNoXML vNF = icmsTot.No(QStringLiteral("vNF"));
    if (vNF.Existe() && !importacao) {
        auto t = [&](const char* campo) {
            for (size_t i = 0; i < std::size(kTotais); ++i)
                if (qstrcmp(kTotais[i].campo, campo) == 0) return totais[i];
            return 0.0;
        };
        using hostdb::decimal::add;
        using hostdb::decimal::sub;
        double base = sub(t("vProd"), t("vDesc"));
        for (const char* c : {"vFCPST", "vFrete", "vSeg", "vOutro", "vII", "vIPI", "vIPIDevol"}) base = add(base, t(c));
        const double servicos = NumeroXML(inf.Texto(QStringLiteral("total/ISSQNtot/vServ")));
        const double nota = NumeroXML(vNF.Texto());
        std::vector<double> aceitos;
        for (const double st : faturamentoDiretoVeiculos ? std::vector<double>{t("vST"), 0.0} : std::vector<double>{t("vST")})
            for (const double deson : {t("vICMSDeson"), 0.0})
                for (const double serv : {servicos, 0.0}) aceitos.push_back(add(sub(add(base, st), deson), serv));
        bool confere = false;
        for (const double a : aceitos) confere = confere || Iguais(nota, a);
        if (!confere)
            diferencas << QStringLiteral("vNF (Valor total da NF-e): total %1, calculado dos totais %2")
                              .arg(Valor(nota), Valor(aceitos.front()));
    }
    if (!diferencas.isEmpty())
        return QStringLiteral("Os totais da NF-e não conferem com os seus itens:\r\n") + diferencas.join(QStringLiteral("\r\n")) +
               QStringLiteral("\r\n") + kNaoRealizada.trimmed();

    if (semAssinatura) *semAssinatura = assinatura.situacao == edocs::SituacaoAssinatura::Ausente;
    return QString();
}

bool ConfereDocumentoNFe(const QString& texto) {
    bool semAssinatura = false;
    const QString recusa = RecusaDocumentoNFe(texto, &semAssinatura);
    if (!recusa.isEmpty()) throw rtl::Exception(recusa);
    if (semAssinatura) ui::MessageDlg(kAvisoNFeSemAssinatura, ui::mtWarning, {ui::mbOK});
    return !semAssinatura;
}
