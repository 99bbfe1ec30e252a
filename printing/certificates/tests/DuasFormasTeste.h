#pragma once
// What the tests of the two-layout certificates and guides (Nevasco, NevascoOmbrela, NevascoTorbel,
// NevascoBorvala, Sanvite, Ostrel, Torbel) share: the compact layouts' note and screen with these
// layouts registered under their names, and their closing block written from a sheet's places.

#include <array>
#include <optional>

#include "printing/certificates/tests/CompactosTeste.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoNevascoTorbel.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoNevascoTorbel.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco_Borvala.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco_Ombrela.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Sanvite.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Nevasco.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Nevasco_Ombrela.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Ostrel.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Torbel.h"

namespace duasformas {

using namespace compactos;

// A page as its calls: each text the sheets place (row, column, text as formatted, style), compared with
// the page's calls whatever their order. These pages print compressed text on a 20 cpi page, whose rows
// show it wider than one column a character.
class FolhaEsperada {
  public:
    void Poe(const Celula& c) {
        if (c.texto.trimmed().isEmpty()) return;
        esperadas_ << Linha(c.linha, c.coluna, c.estilo, c.texto, true);
    }
    void Poe(const std::vector<Celula>& cs) {
        for (const Celula& c : cs) Poe(c);
    }
    void Confere(const textprint::Pagina& p) const {
        QStringList reais;
        for (const textprint::Pagina::Chamada& ch : p.chamadas) {
            if (ch.texto.trimmed().isEmpty()) continue;
            const char estilo = ch.fonte == textprint::comp17 ? '7' : ch.fonte.Simples() ? '.' : '?';
            reais << Linha(ch.linha, ch.coluna, estilo, ch.texto, ch.formatada);
        }
        reais.sort();
        QStringList esperadas = esperadas_;
        esperadas.sort();
        EXPECT_EQ(reais.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
    }

  private:
    static QString Linha(int linha, int coluna, char estilo, const QString& texto, bool impF) {
        return QStringLiteral("%1,%2 %3%4 \"%5\"")
            .arg(linha, 2, 10, QLatin1Char('0'))
            .arg(coluna, 3, 10, QLatin1Char('0'))
            .arg(QLatin1Char(estilo))
            .arg(impF ? QString() : QStringLiteral(" Imp"))
            .arg(texto);
    }
    QStringList esperadas_;
};

// n products from row `linha` (the first one `primeiro`) at the form's columns.
inline void ProdutosNa(FolhaEsperada& e, int linha, int primeiro, int n, int cd, int cp, int cq, int cn) {
    for (int i = 0; i < n; ++i) {
        const int l = linha + i;
        e.Poe({{l, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0'))},
               {l, cp, Dir("10,500", 15)},
               {l, cq, Dir("1,00", 10)},
               {l, cn, "CAIXA"}});
    }
}

// A sheet's closing block places (row, column) in its order: notes, series, weight, quantity, degrees,
// place of shipment, sender, brand, consignee, S.I.F., shipper, transport, destination, seal time, seal
// number, copies, place of issue, day, month, year.
using Lugares = std::array<std::pair<int, int>, 20>;
enum { NOTAS, SERIE, PESO, QTDE, GRAUS, EMBARQUE, REMETENTE, MARCA, CONSIG, SIF, EMBARCADOR, TRANSPORTE,
       DESTINO, HORA, LACRE, VIAS, LOCAL, DIA, MES, ANO };

// What the block prints of the fixture's note and the typed data, where a case changes it.
struct Valores {
    QString serie = QStringLiteral("1");
    QString graus;  // empty: nothing (edGrau1 "0")
    QString marca = QStringLiteral("NEVASCO");
    QString sif = QStringLiteral("SIF - 9999");
    QString transporte = QStringLiteral("CAMINHAO");
    QString hora = QStringLiteral("07:30:00");
    QString ano = QStringLiteral("2026");
    char estiloData = '7';
};

inline std::vector<Celula> Bloco(const Lugares& l, const QString& peso, const QString& quantidade,
                                 const Valores& v = Valores()) {
    auto c = [&l](int i, const QString& t, char e = '7') { return Celula{l[i].first, l[i].second, t, e}; };
    std::vector<Celula> b = {c(NOTAS, "7001"),
                             c(SERIE, v.serie),
                             c(PESO, Dir(peso, 15)),
                             c(QTDE, Dir(quantidade, 10)),
                             c(EMBARQUE, "CHAPECO - SC"),
                             c(REMETENTE, "FRIGORIFICO ALFA"),
                             c(MARCA, v.marca),
                             c(CONSIG, "MERCADO BOM"),
                             c(SIF, v.sif),
                             c(EMBARCADOR, "FRIGORIFICO ALFA"),
                             c(TRANSPORTE, v.transporte),
                             c(DESTINO, "CURITIBA - PR"),
                             c(HORA, v.hora),
                             c(LACRE, "L-55"),
                             c(VIAS, "03"),
                             c(LOCAL, Dir("CHAPECO - SC", 30), v.estiloData),
                             c(DIA, "10", v.estiloData),
                             c(MES, "Abril", v.estiloData),
                             c(ANO, v.ano, v.estiloData)};
    if (!v.graus.isEmpty()) b.push_back(c(GRAUS, v.graus));
    return b;
}

// "10,500" kg and one box a product: the page totals of n products.
inline QString Peso(int n) {
    return QString::number(n * 10.5, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}
inline QString Quantidade(int n) {
    return QStringLiteral("%1,00").arg(n);
}

class DuasFormas : public Compactos {
  protected:
    void SetUp() override {
        Compactos::SetUp();
        for (const auto& [nome, rotina] : kProprias) {
            proprias.push_back(Anterior(nome));
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(nome, rotina);
        }
    }
    void TearDown() override {
        tela.reset();
        for (size_t i = 0; i < kProprias.size(); ++i)
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(kProprias[i].first, proprias[i]);
        Compactos::TearDown();
    }
    // What the clerk types besides the compact layouts' data (an unset one stays as the screen proposes).
    struct Tipos {
        std::optional<QString> serie, grau1, sif;
        QString memo;
        QString meio = QStringLiteral("caminhao");
        QString placa;
        QTime hora = QTime(7, 30);
    };
    // The screen opened on note 501's NF-e, the data typed, previewed as the document given.
    void ImprimeDigitando(int documento, const Tipos& d, const char* png = nullptr) {
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
        nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
        nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
        nfe.CreateDataSet();
        nfe.AppendRecord({501, 7001, 1});
        tela = std::make_unique<Tela>(nullptr, &nfe);
        tela->ShowForm();
        ui::testing::UserType(*tela->edMeioTransporte, d.meio);
        ui::testing::UserType(*tela->edPlaca, d.placa);
        ui::testing::UserType(*tela->edNumeroLacre, "L-55");
        auto digita = [](ui::Edit& e, const QString& t) {
            e.SetText(QString());
            ui::testing::UserType(e, t);
        };
        digita(*tela->EdtSif, d.sif.value_or(QStringLiteral("9999")));
        if (d.serie) digita(*tela->edSerie, *d.serie);
        if (d.grau1) digita(*tela->edGrau1, *d.grau1);
        tela->edHoraLacre->SetTime(d.hora);
        if (!d.memo.isEmpty()) tela->Memo1->SetText(d.memo);
        ui::testing::UserChooseItem(*tela->rgTipoDocumento, documento);
        if (png) {
            EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(png))));
        }
        trabalhos.clear();
        ui::testing::UserClick(*tela->B_Visualiza);
    }
    void ImprimeDigitando(int documento, const QString& memo = QString(), const char* png = nullptr) {
        Tipos d;
        d.memo = memo;
        ImprimeDigitando(documento, d, png);
    }
    static void Preenchimento(FolhaEsperada& e, int de, int ate, int coluna, int largura = 120) {
        for (int l = de; l <= ate; ++l) e.Poe({l, coluna, Rep(largura, 'x')});
    }
    // The text as the layout gave it to the call at that place (empty: none).
    static QString Chamada(const textprint::Pagina& p, int linha, int coluna) {
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha == linha && ch.coluna == coluna) return ch.texto;
        return QString();
    }
    // Every observation character printed in the job, in order.
    static QString TextoImpresso(const textprint::Trabalho& t, int coluna, int de, int ate) {
        QString s;
        for (const textprint::Pagina& p : t.paginas)
            for (int l = de; l <= ate; ++l) {
                const QString x = p.TextoEm(l, coluna);
                if (!x.isEmpty() && !x.startsWith(QLatin1String("PRODUTO")) && !x.startsWith(QLatin1Char('x')))
                    s += x;
            }
        return s;
    }

    const std::vector<Exportacao> kProprias = {
        {"ex_impressao_certificado_sanitario_nevasco", &ImprimeCertificadoSanitarioNevasco},
        {"ex_impressao_certificado_sanitario_nevasco_ombrela", &ImprimeCertificadoSanitarioNevascoOmbrela},
        {"ex_impressao_certificado_sanitario_nevasco_borvala", &ImprimeCertificadoSanitarioNevascoBorvala},
        {"ex_ImpressaoCertificadoSanitarioNevascoTorbel", &ImprimeCertificadoSanitarioNevascoTorbel},
        {"ex_impressao_certificado_sanitario_sanvite", &ImprimeCertificadoSanitarioSanvite},
        {"ex_impressao_guia_transito_ostrel", &ImprimeGuiaTransitoOstrel},
        {"ex_impressao_guia_transito_nevasco", &ImprimeGuiaTransitoNevasco},
        {"ex_impressao_guia_transito_nevasco_ombrela", &ImprimeGuiaTransitoNevascoOmbrela},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", &ImprimeGuiaTransitoNevascoTorbel},
        {"ex_impressao_guia_transito_torbel", &ImprimeGuiaTransitoTorbel},
    };
    std::vector<TImpressaoCertificado> proprias;
};

}  // namespace duasformas
