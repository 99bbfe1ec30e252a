// TF_eDoc: freight letters of the selected CT-e. Three copies of a letter on one sheet (advance, driver,
// transport contract); every real printing is registered before it goes out, a letter printed before
// goes out again only for users of the second-copy list, otherwise as a "Sem Valor" draft.

#include <QDateTime>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/printing/U_eDoc_CartaFrete.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The letter data of the CT-e selected (key 1) that are also listed under the given key.
QString SqlCartaFrete(int chave) {
    // Payer, carrier and company come by outer joins, so a letter without one of them still
    // prints, with those fields empty. Driver and plate come from the lowest id of the CT-e, so
    // several recorded ones still give one row. NUMERO_CARTA_FRETE is series and number padded to
    // 13 characters: series 1 and number 234 give 0000000001234. A document without a number takes
    // it from positions 26 to 34 of its access key. The NVL values -1 and -2 differ, so a letter
    // with either id null is kept, where a plain comparison would drop it.
    return QStringLiteral(
               "SELECT F.SEQUENCIAL_CARTA_FRETE, F.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO, "
               "LPAD(F.SERIE || TO_CHAR(F.NUMERO_CARTA_FRETE), 13, '0') NUMERO_CARTA_FRETE, C.DATA_EMISSAO, "
               "F.ID_CTE_VIAGEM, C.CIOT REGISTRO_CIOT, C.ID_EMITENTE EMITENTE_ID_ENTIDADE, "
               "F.VALOR_SUBCONTRATACAO, F.VALOR_ADIANTAMENTO, F.VALOR_OUTROS, F.VALOR_SEGURO, F.VALOR_PEDAGIO, "
               "F.VALOR_INSS, F.VALOR_SEST_SENAT, F.VALOR_IRRF, F.TOLERANCIA, F.TIPO_TOLERANCIA, "
               "PG.RAZAO_SOCIAL PAGADOR, PG.ENDERECO || ', ' || PG.NUMERO PAGADOR_ENDERECO, PG.CEP PAGADOR_CEP, "
               "PG.UF PAGADOR_UF, SB.RAZAO_SOCIAL PROPRIETARIO, SB.CPF_CNPJ PROPRIETARIO_CNPJ, "
               "SB.RG_INSCRICAO PROPRIETARIO_IE, SB.ENDERECO || ', ' || SB.NUMERO PROPRIETARIO_ENDERECO, "
               "SB.TELEFONE PROPRIETARIO_FONE, SB.UF PROPRIETARIO_UF, "
               "(SELECT M.NOME FROM VELDA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) "
               "FROM VELDA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)) MOTORISTA, "
               "(SELECT M.CPF FROM VELDA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) "
               "FROM VELDA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)) MOTORISTA_CPF, "
               "(SELECT V.PLACA FROM VELDA_FIS.CTE_VEICULO V WHERE V.ID_CTE_VEICULO = (SELECT MIN(V2.ID_CTE_VEICULO) "
               "FROM VELDA_FIS.CTE_VEICULO V2 WHERE V2.ID_CTE = C.ID_CTE)) PLACA, "
               "C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA, "
               "(SELECT SUM(G.QUANTIDADE) FROM VELDA_FIS.CTE_CARGA G WHERE G.ID_CTE = C.ID_CTE) QUANTIDADE_CARGA, "
               "(SELECT MIN(NVL(D.NUMERO, SUBSTR(D.CHAVE_ACESSO, 26, 9))) FROM VELDA_FIS.CTE_DOCUMENTO D "
               "WHERE D.ID_CTE = C.ID_CTE) NOTA_FISCAL, "
               "C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_RAZAO_SOCIAL, "
               "EM.RAZAO_SOCIAL EMITENTE, EM.CGC EMITENTE_CNPJ, EM.CIDADE EMITENTE_CIDADE, EM.UF EMITENTE_UF, "
               "NVL((SELECT MIN(FU.NOME) FROM VELDA_RH.FUNCIONARIO FU WHERE UPPER(FU.USERNAME) = UPPER(TRIM(USER))), "
               "USER) REIMPRESSO_POR "
               "FROM VELDA_FIS.CTE_CARTA_FRETE F JOIN VELDA_FIS.CTE C ON C.ID_CTE = F.ID_CTE "
               "LEFT JOIN VELDA_VEN.ENTIDADE PG ON PG.ID_ENTIDADE = F.ID_ENTIDADE_PAGADOR "
               "LEFT JOIN VELDA_VEN.ENTIDADE SB ON SB.ID_ENTIDADE = F.ID_ENTIDADE_SUBCONTRATADO "
               "LEFT JOIN VELDA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
               "WHERE C.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) "
               // A trip of the issuer's own fleet pays no outside carrier.
               "AND NVL(F.ID_ENTIDADE_SUBCONTRATADO, -1) <> NVL(C.ID_EMITENTE, -2) "
               "AND C.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = ") +
           QString::number(chave) + QStringLiteral(") ORDER BY F.SEQUENCIAL_CARTA_FRETE");
}

// Adds a fixed text to the band and returns it, so that the caller can keep the pointer and change
// caption or visibility for each letter.
report::Label* Rotulo(report::Band& b, const QString& nome, const QString& texto, double x, double y, double w,
                      double h = 4, int pontos = 7, bool negrito = false) {
    auto* l = b.Add<report::Label>(nome, texto, x, y, w, h);
    l->Font.setPointSize(pontos);
    l->Font.setBold(negrito);
    return l;
}

// A display format also turns the field to the right, as amounts need it; without one the default
// alignment stays. The returned pointer lets the caller adjust the field further.
report::DBText* Campo(report::Band& b, const QString& nome, const QString& campo, double x, double y, double w,
                      const QString& formato = QString()) {
    auto* t = b.Add<report::DBText>(nome, campo, x, y, w, 4);
    t->Font.setPointSize(7);
    t->DisplayFormat = formato;
    if (!formato.isEmpty()) t->Alignment = report::TAlignment::Right;
    return t;
}

}  // namespace

// The sheet of three copies, its texts set for each letter as it prints.
struct CartaFreteRelatorio {
    // The pointers below refer to elements inside this report, so they are valid just as long as
    // ppCartaFrete lives.
    report::Report ppCartaFrete{QStringLiteral("ppCartaFrete")};
    report::Label *pplblcontrato = nullptr, *ppLabel278 = nullptr;
    report::Memo* memos[3] = {};
    report::Label* semValor[3] = {};
    report::Image* logos[3] = {};
    // The issuer identification of each copy and the copy titles that the header removal hides.
    std::vector<report::Element*> identificacao;
    report::Label *lblAdiantamento = nullptr, *lblMotorista = nullptr;

    CartaFreteRelatorio() {
        report::Report& r = ppCartaFrete;
        r.Title = QStringLiteral("Carta Frete");
        r.Page.TopMargin = r.Page.BottomMargin = 6;
        report::Band& d = r.Detail;
        d.Name = QStringLiteral("ppDetailBand7");
        // Three copies of 94.5 make 283.5, so they fit in the 284 of the band; with both margins
        // of 6 the sheet needs 296.
        d.Height = 284;
        // The parts special to copies 2 and 3 further down repeat 94.5 as a literal, so a change
        // here has to be made there too.
        const double altura = 94.5;
        for (int via = 0; via < 3; ++via) {
            // The copies start at 0, 94.5 and 189; the vertical positions in the loop are relative
            // to y.
            const double y = via * altura;
            // Element names get no suffix in the first copy, then 1 and 2, so they stay distinct
            // within the band: dbPlaca, dbPlaca1, dbPlaca2. The memos differ and count from 1 to
            // 3.
            const QString n = via == 0 ? QString() : QString::number(via);
            logos[via] = d.Add<report::Image>(QStringLiteral("ppLogoEmpresa") + n, 0.0, y, 22.0, 14.0);
            auto* emitente = Campo(d, QStringLiteral("dbEmitente") + n, QStringLiteral("EMITENTE"), 24, y, 90);
            auto* lblCnpj = Rotulo(d, QStringLiteral("lblCNPJ") + n, QStringLiteral("CNPJ"), 24, y + 4, 10);
            auto* cnpj = Campo(d, QStringLiteral("dbEmitenteCNPJ") + n, QStringLiteral("EMITENTE_CNPJ"), 34, y + 4, 40);
            auto* lblIe = Rotulo(d, QStringLiteral("lblInscrEstadual") + n, QStringLiteral("Inscr. Estadual"), 76, y + 4, 20);
            auto* lblEndereco = Rotulo(d, QStringLiteral("lblEndereco") + n, QStringLiteral("Endereço"), 24, y + 8, 14);
            auto* cidade = Campo(d, QStringLiteral("dbEmitenteCidade") + n, QStringLiteral("EMITENTE_CIDADE"), 38, y + 8, 50);
            auto* lblCep = Rotulo(d, QStringLiteral("lblCEP") + n, QStringLiteral("CEP"), 90, y + 8, 10);
            // Eight elements per copy, 24 in all, that verificaCabecalhoCartaFrete shows or hides
            // together. An element added to the issuer's block has to go in here too, or it stays
            // on the paper when the header is removed.
            identificacao.insert(identificacao.end(), {logos[via], emitente, lblCnpj, cnpj, lblIe, lblEndereco, cidade, lblCep});
            Rotulo(d, QStringLiteral("lblNumeroCarta") + n, QStringLiteral("Nº"), 150, y, 6);
            Campo(d, QStringLiteral("dbNumeroCarta") + n, QStringLiteral("NUMERO_CARTA_FRETE"), 156, y, 34);
            // The bar code reads the same padded column as the text above it, so both show the
            // same 13 characters.
            auto* barras = d.Add<report::BarCode>(QStringLiteral("ppBarCodeCarta") + n);
            barras->DataField = QStringLiteral("NUMERO_CARTA_FRETE");
            barras->SetBounds(140, y + 4.5, 50, 7);
            Rotulo(d, QStringLiteral("lblDataEmissao") + n, QStringLiteral("Data de Emissão"), 0, y + 16, 22);
            // The format is set on the returned field instead of being passed to Campo, which
            // would turn the date to the right.
            Campo(d, QStringLiteral("dbDataEmissao") + n, QStringLiteral("DATA_EMISSAO"), 22, y + 16, 30)->DisplayFormat =
                QStringLiteral("dd/mm/yyyy");
            Rotulo(d, QStringLiteral("lblViagem") + n, QStringLiteral("Viagem"), 54, y + 16, 12);
            Campo(d, QStringLiteral("dbViagem") + n, QStringLiteral("ID_CTE_VIAGEM"), 66, y + 16, 20);
            Rotulo(d, QStringLiteral("lblChaveCTe") + n, QStringLiteral("Chave CT-e"), 88, y + 16, 16);
            Campo(d, QStringLiteral("dbChaveCTe") + n, QStringLiteral("CHAVE_ACESSO"), 104, y + 16, 86);
            Rotulo(d, QStringLiteral("lblProprietario") + n, QStringLiteral("Proprietário"), 0, y + 21, 18);
            Campo(d, QStringLiteral("dbProprietario") + n, QStringLiteral("PROPRIETARIO"), 18, y + 21, 80);
            Rotulo(d, QStringLiteral("lblProprietarioCNPJ") + n, QStringLiteral("CNPJ / CPF"), 100, y + 21, 16);
            Campo(d, QStringLiteral("dbProprietarioCNPJ") + n, QStringLiteral("PROPRIETARIO_CNPJ"), 116, y + 21, 35);
            Rotulo(d, QStringLiteral("lblProprietarioIE") + n, QStringLiteral("Insc. Est. / RG"), 152, y + 21, 20);
            Campo(d, QStringLiteral("dbProprietarioIE") + n, QStringLiteral("PROPRIETARIO_IE"), 172, y + 21, 18);
            Rotulo(d, QStringLiteral("lblPlaca") + n, QStringLiteral("Placa"), 0, y + 26, 10);
            Campo(d, QStringLiteral("dbPlaca") + n, QStringLiteral("PLACA"), 10, y + 26, 20);
            Rotulo(d, QStringLiteral("lblMotorista") + n, QStringLiteral("Motorista"), 32, y + 26, 14);
            Campo(d, QStringLiteral("dbMotorista") + n, QStringLiteral("MOTORISTA"), 46, y + 26, 80);
            Rotulo(d, QStringLiteral("lblCPF") + n, QStringLiteral("CPF"), 128, y + 26, 8);
            Campo(d, QStringLiteral("dbMotoristaCPF") + n, QStringLiteral("MOTORISTA_CPF"), 136, y + 26, 30);
            Rotulo(d, QStringLiteral("lblMercadoria") + n, QStringLiteral("M E R C A D O R I A    T R A N S P O R T A D A"),
                   0, y + 31, 120, 4, 7, true);
            Rotulo(d, QStringLiteral("lblNatureza") + n, QStringLiteral("Natureza Carga"), 0, y + 35, 22);
            Campo(d, QStringLiteral("dbNatureza") + n, QStringLiteral("PRODUTO_PREDOMINANTE"), 22, y + 35, 40);
            Rotulo(d, QStringLiteral("lblValorMercadoria") + n, QStringLiteral("Valor Mercadoria"), 64, y + 35, 24);
            Campo(d, QStringLiteral("dbValorMercadoria") + n, QStringLiteral("VALOR_TOTAL_CARGA"), 88, y + 35, 25, "#,0.00");
            Rotulo(d, QStringLiteral("lblQuantidade") + n, QStringLiteral("Quant kg/ton/m³"), 115, y + 35, 24);
            Campo(d, QStringLiteral("dbQuantidade") + n, QStringLiteral("QUANTIDADE_CARGA"), 139, y + 35, 20, "#,0.###");
            Rotulo(d, QStringLiteral("lblNotaFiscal") + n, QStringLiteral("Nota Fiscal"), 161, y + 35, 16);
            Campo(d, QStringLiteral("dbNotaFiscal") + n, QStringLiteral("NOTA_FISCAL"), 177, y + 35, 13);
            Rotulo(d, QStringLiteral("lblLocalColeta") + n, QStringLiteral("Local de Coleta"), 0, y + 40, 22);
            Campo(d, QStringLiteral("dbLocalColeta") + n, QStringLiteral("REMETENTE_RAZAO_SOCIAL"), 22, y + 40, 70);
            Rotulo(d, QStringLiteral("lblLocalEntrega") + n, QStringLiteral("Local de Entrega"), 94, y + 40, 24);
            Campo(d, QStringLiteral("dbLocalEntrega") + n, QStringLiteral("DESTINATARIO_RAZAO_SOCIAL"), 118, y + 40, 72);
            memos[via] = d.Add<report::Memo>(QStringLiteral("ppMemoAviso") + QString::number(via + 1));
            memos[via]->SetBounds(120, y + 64, 70, 14);
            // The notice keeps its 14 units of height whatever its text, so it cannot grow towards
            // the line that ends the copy.
            memos[via]->Stretch = false;
            memos[via]->Font.setPointSize(7);
            memos[via]->Font.setBold(true);
            // The draft mark sits in each copy but starts hidden; imprimeCartasFrete turns it on
            // for a draft run.
            semValor[via] = Rotulo(d, QStringLiteral("ppLabelSemValor") + n, QStringLiteral("Sem Valor"), 40, y + 40, 110,
                                   25, 60, true);
            semValor[via]->Color = QColor(211, 211, 211);
            semValor[via]->Alignment = report::TAlignment::Center;
            semValor[via]->Visible = false;
            auto* linha = d.Add<report::Shape>(QStringLiteral("ppLineVia") + n, 0.0, y + altura - 1, 190.0, 0.5);
            linha->Kind = report::TShapeKind::HorizontalLine;
        }
        // Copy 1: the advance.
        lblAdiantamento = Rotulo(d, QStringLiteral("lblTituloAdiantamento"), QStringLiteral("ADIANTAMENTO DE FRETE"), 115, 0,
                                 34, 5, 8, true);
        // The last row of fields common to the copies stands 40 below the start of a copy and is 4
        // high, so the part special to each copy starts at 46.
        Rotulo(d, QStringLiteral("lblClientePagador"), QStringLiteral("Cliente Pagador"), 0, 46, 22);
        Campo(d, QStringLiteral("dbPagador"), QStringLiteral("PAGADOR"), 22, 46, 80);
        Campo(d, QStringLiteral("dbPagadorEndereco"), QStringLiteral("PAGADOR_ENDERECO"), 22, 50, 80);
        Rotulo(d, QStringLiteral("lblAdiantamentoFrete"), QStringLiteral("Adiantamento de Frete"), 0, 56, 30);
        Campo(d, QStringLiteral("dbAdiantamento"), QStringLiteral("VALOR_ADIANTAMENTO"), 30, 56, 25, "#,0.00");
        Rotulo(d, QStringLiteral("lblOutros"), QStringLiteral("Outros"), 60, 56, 12);
        Campo(d, QStringLiteral("dbOutros"), QStringLiteral("VALOR_OUTROS"), 72, 56, 25, "#,0.00");
        Rotulo(d, QStringLiteral("lblReimpresso"), QStringLiteral("Reimpresso por:"), 0, 62, 22);
        Campo(d, QStringLiteral("dbReimpresso"), QStringLiteral("REIMPRESSO_POR"), 22, 62, 60);
        // Copy 2: the driver's, with the freight terms and the settlement.
        lblMotorista = Rotulo(d, QStringLiteral("lblTituloMotorista"), QStringLiteral("MOTORISTA"), 115, 94.5, 34, 5, 8, true);
        // Copy 2 starts at 94.5, so its own part starts at 140.5.
        const double y2 = 94.5 + 46;
        Rotulo(d, QStringLiteral("lblFreteCombinado"), QStringLiteral("Frete Combinando R$"), 0, y2, 28);
        Campo(d, QStringLiteral("dbFreteCombinado"), QStringLiteral("VALOR_SUBCONTRATACAO"), 28, y2, 25, "#,0.00");
        Rotulo(d, QStringLiteral("lblPesoChegada"), QStringLiteral("Peso Chegada"), 56, y2, 20);
        Rotulo(d, QStringLiteral("lblTolerancia"), QStringLiteral("Tolerância %"), 96, y2, 18);
        Campo(d, QStringLiteral("dbTolerancia"), QStringLiteral("TOLERANCIA"), 114, y2, 12, "#,0.00");
        Rotulo(d, QStringLiteral("lblDescontarQuebras"), QStringLiteral("Descontar Quebras"), 130, y2, 26);
        Rotulo(d, QStringLiteral("lblTotal"), QStringLiteral("Total"), 160, y2, 10);
        Rotulo(d, QStringLiteral("lblDiferenca"), QStringLiteral("Diferença"), 172, y2, 18);
        const char* liquidacao[] = {"Adiantamento de Frete", "(-) Seguro", "(-) Falta Mercadorias kg", "(-) Pedagio",
                                    "Saldo a Receber", "(-) Imp Renda na Fonte", "(-) INSS", "(-) SEST/SENAT",
                                    "(-) Outros", "Obs."};
        // Five captions to a row, 24 apart, in two rows 5 apart: the eighth caption (i = 7) goes
        // to x 48, 11 below y2. They are captions alone; no field is placed beside them.
        for (int i = 0; i < 10; ++i)
            Rotulo(d, QStringLiteral("lblLiquidacao%1").arg(i + 1), QString::fromUtf8(liquidacao[i]), (i % 5) * 24.0,
                   y2 + 6 + (i / 5) * 5.0, 24);
        // Copy 3: the transport contract with the freight composition.
        const double y3 = 2 * 94.5;
        // Both captions are overwritten before each letter prints, by whether it has a CIOT.
        pplblcontrato = Rotulo(d, QStringLiteral("pplblcontrato"), QStringLiteral("CARTA"), 115, y3, 34, 5, 8, true);
        ppLabel278 = Rotulo(d, QStringLiteral("ppLabel278"), QStringLiteral("RODOVIARIO DE BENS"), 115, y3 + 5, 34, 4, 7, true);
        Rotulo(d, QStringLiteral("lblClientePagador2"), QStringLiteral("Cliente Pagador"), 0, y3 + 46, 22);
        Campo(d, QStringLiteral("dbPagador2"), QStringLiteral("PAGADOR"), 22, y3 + 46, 80);
        // Pairs of caption and query column. Where the column is null, the caption prints with no
        // value beside it.
        const std::pair<const char*, const char*> composicao[] = {
            {"Valor do Frete", "VALOR_SUBCONTRATACAO"}, {"( - ) Seguro", "VALOR_SEGURO"},
            {"( - ) Pedagio", "VALOR_PEDAGIO"},         {"( - ) INSS", "VALOR_INSS"},
            {"( - ) SEST/SENAT", "VALOR_SEST_SENAT"},   {"( - ) Adiantamento", "VALOR_ADIANTAMENTO"},
            {"( - ) Falta Mercadorias Kg", nullptr},    {"( - ) IRRF", "VALOR_IRRF"},
            {"( - ) Outros", "VALOR_OUTROS"},           {"Saldo a Receber", nullptr}};
        // Two columns 58 apart and five rows 4 apart: i = 5 lands in the second column, 8 below
        // the first row. Caption (34) and value (22) take 56, which fits in the 58.
        for (int i = 0; i < 10; ++i) {
            const double x = (i % 2) * 58.0, yy = y3 + 51 + (i / 2) * 4.0;
            Rotulo(d, QStringLiteral("lblComposicao%1").arg(i + 1), QString::fromUtf8(composicao[i].first), x, yy, 34);
            if (composicao[i].second)
                Campo(d, QStringLiteral("dbComposicao%1").arg(i + 1), QString::fromLatin1(composicao[i].second), x + 34, yy,
                      22, "#,0.00");
        }
        Rotulo(d, QStringLiteral("lblReimpresso2"), QStringLiteral("Reimpresso por:"), 120, y3 + 46, 22);
        Campo(d, QStringLiteral("dbReimpresso2"), QStringLiteral("REIMPRESSO_POR"), 142, y3 + 46, 48);
        Rotulo(d, QStringLiteral("lblCorrespondencia"), QStringLiteral("ENDEREÇO PARA CORRESPONDÊNCIA"), 0, y3 + 80, 60);
        Rotulo(d, QStringLiteral("lblFuncionario"), QStringLiteral("Nome do Funcionário"), 62, y3 + 80, 30);
        Rotulo(d, QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura"), 120, y3 + 86, 30);
    }
};

// ---------------------------------------------------------------- request

// The letters the request split (never printed, printed before), read again with what the sheet prints;
// the new ones are registered before they go out, so a preview closed without printing still counts.
void TF_eDoc::imprimirCartasFrete(bool p_imprimir) {
    // Key 5 lists the letters printed before and key 6 the new ones. Both lists have to be in
    // VELDA.CLAUSULA_IN before this runs: the split is taken from them and not checked again here.
    Q_CartaFreteImpressa.Close();
    Q_CartaFreteImpressa.SQL().SetText(SqlCartaFrete(5));
    Q_CartaFreteImpressa.Open();
    Q_CartaFrete.Close();
    Q_CartaFrete.SQL().SetText(SqlCartaFrete(6));
    Q_CartaFrete.Open();
    // An empty list is skipped, so it opens no preview. The whole list is registered before the
    // first letter prints; if one registration raises, nothing is printed, but the letters before
    // it stay registered, since each is committed on its own.
    if (!Q_CartaFrete.IsEmpty()) {
        for (Q_CartaFrete.First(); !Q_CartaFrete.Eof(); Q_CartaFrete.Next())
            registraEmissaoCartaFrete(Q_CartaFrete.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat());
        imprimeCartasFrete(Q_CartaFrete, p_imprimir, false);
    }
    // New and old letters go out as two runs, the new ones first, so one request can open two
    // previews.
    if (!Q_CartaFreteImpressa.IsEmpty()) reimprimeCartaFrete(p_imprimir);
}

// ---------------------------------------------------------------- second copies

void TF_eDoc::reimprimeCartaFrete(bool p_imprimir) {
    // USER is the login of the database session, so that is the name the second-copy list has to
    // hold. COUNT always returns a row, so the result needs no empty check.
    data::Query usuario(&Data_Base());
    usuario.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_FIS.PARAMETROS_USUARIO_2VIA WHERE USUARIO = TRIM(USER)"));
    usuario.Open();
    if (usuario.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
        // A user outside the list is not asked: the letters go out at once as drafts and are not
        // registered again.
        vCartaFreteRascunho = true;
        imprimeCartaFreteImpressa(p_imprimir);
        return;
    }
    // Read as numbers and formatted with "#0", the padded numbers lose their leading zeros in the
    // question: 0000000001234 shows as 1234.
    QStringList numeros;
    for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
        numeros << rtl::FormatFloat(QStringLiteral("#0"),
                                    Q_CartaFreteImpressa.FieldByName(QStringLiteral("NUMERO_CARTA_FRETE"))->AsFloat());
    std::unique_ptr<TF_ReimpressaoCartaFrete> pergunta(new TF_ReimpressaoCartaFrete(
        this, QStringLiteral("Carta Frete  Nº [") + numeros.join(QStringLiteral(", ")) +
                  QStringLiteral("] já impressa.\r\nDeseja reimprimir?")));
    // An answer other than Yes prints nothing and leaves vCartaFreteRascunho as it was. The form
    // still exists after ShowModal, so its check box can be read below.
    if (pergunta->ShowModal() != ui::mrYes) return;
    if (pergunta->CheckBoxRascunho->Checked()) {
        vCartaFreteRascunho = true;
    } else {
        // Unticking the box makes this a real printing, so each letter gets another registration
        // row before it goes out; a draft adds none.
        vCartaFreteRascunho = false;
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            registraEmissaoCartaFrete(Q_CartaFreteImpressa.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsFloat());
    }
    imprimeCartaFreteImpressa(p_imprimir);
}

void TF_eDoc::imprimeCartaFreteImpressa(bool p_imprimir) {
    // Uses the choice kept in vCartaFreteRascunho, so reimprimeCartaFrete has to set it first; a
    // call on its own would reuse the last one.
    imprimeCartasFrete(Q_CartaFreteImpressa, p_imprimir, vCartaFreteRascunho);
}

// USER and SYSDATE make the database fill in who and when, not the workstation. The commit covers
// everything pending on Data_Base, not just this row, so no caller may count on undoing earlier
// work after this call. In return, a later failure in printing cannot take the registration back.
void TF_eDoc::registraEmissaoCartaFrete(double sequencial_carta_frete) {
    data::Query qryImpressaocartaFrete(&Data_Base(), QStringLiteral("qryImpressaocartaFrete"));
    qryImpressaocartaFrete.SQL().Add(QStringLiteral(
        "INSERT INTO VELDA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA) "
        "VALUES (:ID_CTE_CARTA_FRETE_EMISSAO, :ID_CTE_CARTA_FRETE, USER, SYSDATE)"));
    qryImpressaocartaFrete.ParamByName(QStringLiteral("ID_CTE_CARTA_FRETE_EMISSAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    qryImpressaocartaFrete.ParamByName(QStringLiteral("ID_CTE_CARTA_FRETE"))->SetAsFloat(sequencial_carta_frete);
    qryImpressaocartaFrete.ExecSQL();
    Data_Base().Commit();
}

// ---------------------------------------------------------------- the sheet

void TF_eDoc::imprimeCartasFrete(data::Query& cartas, bool p_imprimir, bool rascunho) {
    CartaFreteRelatorio rel;
    rel.ppCartaFrete.SetDataPipeline(report::PipelineDe(cartas));
    // ppCartaFreteBeforePrint and verificaCabecalhoCartaFrete take no sheet or query as arguments;
    // they reach the letter being printed and its sheet through these two members.
    vCartaFreteAtual = &cartas;
    vCartaFreteRelatorio = &rel;
    // Sets both pointers back to null on each way out, exceptions included. It is declared after
    // rel and so destroyed before it, which keeps the pointers from referring to a sheet that is
    // gone.
    struct Limpa {
        TF_eDoc* tela;
        ~Limpa() {
            tela->vCartaFreteAtual = nullptr;
            tela->vCartaFreteRelatorio = nullptr;
        }
    } limpa{this};
    // The mark is set once for the run, so one call prints its letters either all as drafts or all
    // without the mark.
    for (report::Label* l : rel.semValor) l->Visible = rascunho;
    // Fills the sheet from the letter the query stands on. The lambda holds rel by reference, so
    // printing or preview has to be over before this method returns.
    rel.ppCartaFrete.Detail.BeforePrint = [this, &rel](report::Band&) {
        // The company's logo, loaded once into the three copies.
        if (rel.logos[0]->Visible && rel.logos[0]->Tag == 0) {
            // Tag is set before the load, so a logo that fails to load is not tried again for each
            // letter; the exception is swallowed and the letters print without a picture.
            for (report::Image* logo : rel.logos) logo->Tag = 1;
            try {
                const QImage logo = LogotipoEmpresa();
                for (report::Image* l : rel.logos) l->Picture = logo;
            } catch (const std::exception&) {
            }
        }
        ppCartaFreteBeforePrint();
    };
    if (p_imprimir) {
        ImpressorRelatorioEDoc(rel.ppCartaFrete);
    } else {
        TF_Preview preview(this);
        preview.Execute(&rel.ppCartaFrete);
    }
}

void TF_eDoc::ppCartaFreteBeforePrint() {
    // Both pointers are set just while imprimeCartasFrete runs; outside it there is no sheet to
    // fill.
    if (!vCartaFreteAtual || !vCartaFreteRelatorio) return;
    CartaFreteRelatorio& rel = *vCartaFreteRelatorio;
    for (report::Memo* m : rel.memos) m->Lines.clear();
    // The trimmed text decides the wording of the whole sheet, so a CIOT of blanks counts as none.
    const QString ciot = vCartaFreteAtual->FieldByName(QStringLiteral("REGISTRO_CIOT"))->AsString().trimmed();
    const QStringList comCiot{QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"),
                              QStringLiteral("REGISTRO NO CIOT: ") + ciot};
    // With a CIOT the three copies carry the same notice; without one each has its own. The sheet
    // is reused from letter to letter, so each branch sets memos and captions in full: whatever
    // one left out would carry over from the letter before.
    if (!ciot.isEmpty()) {
        for (report::Memo* m : rel.memos) m->Lines = comCiot;
        rel.pplblcontrato->Caption = QStringLiteral("CONTRATO DE TRANSPORTES");
        rel.ppLabel278->Caption = QStringLiteral("RODOVIÁRIO DE BENS");
    } else {
        rel.memos[2]->Lines = QStringList{QStringLiteral("A T E N Ç Ã O"),
                                          QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"),
                                          QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")};
        rel.memos[0]->Lines = QStringList{QStringLiteral("A T E N Ç Ã O"),
                                          QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"),
                                          QStringLiteral("PLACA E DADOS DO MOTORISTA")};
        rel.memos[1]->Lines =
            QStringList{QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")};
        rel.pplblcontrato->Caption = QStringLiteral("CARTA FRETE");
        // Emptied here, not hidden, because verificaCabecalhoCartaFrete sets Visible on this label
        // right after.
        rel.ppLabel278->Caption = QString();
    }
    verificaCabecalhoCartaFrete();
}

void TF_eDoc::verificaCabecalhoCartaFrete() {
    if (!vCartaFreteAtual || !vCartaFreteRelatorio) return;
    CartaFreteRelatorio& rel = *vCartaFreteRelatorio;
    // Asked again for each letter, because the letters of one run may come from different issuers.
    // The WHERE lets a row through just when the flag is 1, so a missing row and a flag of 0 or
    // null both mean that the header stays.
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral(
        "SELECT NVL(RETIRAR_CABECALHO_CARTA_FRETE, 0) RETIRAR FROM VELDA_VEN.PARAMETROS "
        "WHERE SEQUENCIAL_TRANSPORTADORA = :EMITENTE AND RETIRAR_CABECALHO_CARTA_FRETE = 1"));
    q.ParamByName(QStringLiteral("EMITENTE"))
        ->SetAsFloat(vCartaFreteAtual->FieldByName(QStringLiteral("EMITENTE_ID_ENTIDADE"))->AsFloat());
    q.Open();
    const bool retirar = !q.IsEmpty() && q.FieldByName(QStringLiteral("RETIRAR"))->AsInteger() == 1;
    // Letters of other carriers keep the header; each letter starts from it.
    rel.pplblcontrato->Visible = !retirar;
    // There are three outcomes. Without the flag everything shows. With the flag and a CIOT,
    // pplblcontrato is hidden and the rest shows. With the flag and no CIOT, the issuer block, the
    // titles of copies 1 and 2 and ppLabel278 are hidden as well.
    bool mostra = true;
    if (retirar)
        mostra = !vCartaFreteAtual->FieldByName(QStringLiteral("REGISTRO_CIOT"))->AsString().trimmed().isEmpty();
    for (report::Element* e : rel.identificacao) e->Visible = mostra;
    rel.lblAdiantamento->Visible = rel.lblMotorista->Visible = rel.ppLabel278->Visible = mostra;
}

// ---------------------------------------------------------------- the second-copy question

TF_ReimpressaoCartaFrete::TF_ReimpressaoCartaFrete(ui::Component* owner, const QString& texto)
    : ui::Form(owner, QStringLiteral("F_ReimpressaoCartaFrete")) {
    SetCaption(QStringLiteral("Reimpressão de Carta frete"));
    SetClientWidth(340);
    SetClientHeight(150);
    Message = new ui::Label(this, QStringLiteral("Message"), this);
    Message->SetCaption(texto);
    Message->SetBounds(8, 12, 320, 40);
    CheckBoxRascunho = new ui::CheckBox(this, QStringLiteral("CheckBoxRascunho"), this);
    CheckBoxRascunho->SetCaption(QStringLiteral("Modo Rascunho."));
    CheckBoxRascunho->SetBounds(8, 100, 300, 17);
    // Draft is the default, so a plain Yes prints copies that are marked and not registered; a
    // real second copy takes a deliberate untick.
    CheckBoxRascunho->SetChecked(true);
    Yes = new ui::Button(this, QStringLiteral("Yes"), this);
    Yes->SetCaption(QStringLiteral("&Sim"));
    Yes->SetBounds(170, 120, 75, 25);
    // The answer goes back as the result of ShowModal, which reimprimeCartaFrete compares with
    // mrYes.
    Yes->OnClick = [this](ui::Component&) { SetModalResult(ui::mrYes); };
    No = new ui::Button(this, QStringLiteral("No"), this);
    No->SetCaption(QStringLiteral("&Não"));
    No->SetBounds(255, 120, 75, 25);
    No->OnClick = [this](ui::Component&) { SetModalResult(ui::mrNo); };
    Create();
}
