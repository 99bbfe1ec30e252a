/*
 * Builds the per-note report query and prints certificates from the form's report on its second
 * printer. The printing routine serves two variants through the norte flag: one run over all rows,
 * or a separate certificate for each note. Products fill a twelve-row band, the memo follows in up
 * to three rows, and a block at fixed rows closes each page. The page's sums and the row counters
 * are locals shared by the lambdas, so the block must print before they are reset.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTolmar.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/rtl/SysUtils.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/hostdb/Decimal.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

// The item band: rows 11 to 22.
constexpr int kPrimeiraLinha = 11;
// The band is full when R - B reaches 12, that is with R at 23; the closing block starts on row
// 24.
constexpr int kLinhasBanda = 12;

}  // namespace

// Looks the name up by company code and gives an empty string when there is no such company.
QString RazaoSocialEmpresaArravinda() {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Remetente"));
    Q.SQL().Add(QStringLiteral("Select Razao_Social"));
    Q.SQL().Add(QStringLiteral("  from velda_fis.empresa"));
    Q.SQL().Add(QStringLiteral(" where codigo_empresa = :codigo_empresa"));
    Q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(kEmpresaArravinda);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("Razao_Social"))->AsString();
}

// The inner query sums per product and note; the outer one compares the notes. If the lowest and
// highest consignee are equal the name stands, otherwise all rows say DIVERSOS: notes for A and B
// differ, so both lose their names. Destination and address follow the same rule. A product with
// composition rows yields one line per component: 200 of weight at 30 percent gives 60, while a
// missing or zero percentage keeps the full weight. CLAUSULA_IN must already hold the orders under
// key 0.
QString RelatorioPorNotaTolmar(bool comObservacao) {
    QString sql = QStringLiteral(
        "SELECT X.*,\n"
        "       CASE WHEN MIN(X.CONSIGNATARIO_NOTA) OVER () = MAX(X.CONSIGNATARIO_NOTA) OVER ()\n"
        "            THEN X.CONSIGNATARIO_NOTA ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
        "       CASE WHEN MIN(X.DESTINO_NOTA) OVER () = MAX(X.DESTINO_NOTA) OVER ()\n"
        "            THEN X.DESTINO_NOTA ELSE 'DIVERSOS' END DESTINO,\n"
        "       CASE WHEN MIN(X.ENDERECO_DESTINO_NOTA) OVER () = MAX(X.ENDERECO_DESTINO_NOTA) OVER ()\n"
        "            THEN X.ENDERECO_DESTINO_NOTA ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
        "       SUM(X.QUANTIDADE) OVER () QUANTIDADE_TOTAL,\n"
        "       SUM(X.PESO) OVER () PESO_TOTAL%1\n"
        "  FROM (SELECT NVL(COMP.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
        "               PROD.ESPECIE_VOLUME NATUREZA_VOLUME,\n"
        "               EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,\n"
        "               EMP.CIDADE || ' - ' || EMP.UF CIDADE,\n"
        "               EMP.ENDERECO ENDERECO_ORIGEM,\n"
        "               EMP.RAZAO_SOCIAL REMETENTE,\n"
        "               EMP.RAZAO_SOCIAL EMBARCADOR,\n"
        "               NVL(NOTA.MARCA, ' ') MARCA,\n"
        "               EMP.ESTABELECIMENTO_ORIGEM,\n"
        "               SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(ROM.CODIGO_VEICULO), 1, 100) || ' PLACA: '\n"
        "                 || ROM.PLACA_VEICULO MEIO_TRANSPORTE,\n"
        "               ROM.PLACA_VEICULO,\n"
        "               TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE,\n"
        "               ROM.NUMERO_LACRE,\n"
        "               NOTA.NOTA_SAIDA NOTAS,\n"
        "               SUM(ITEM.QUANTIDADE * CASE WHEN NVL(COMP.QUANTIDADE, 0) <> 0 THEN COMP.QUANTIDADE ELSE 1 END)\n"
        "                 QUANTIDADE,\n"
        "               SUM(ITEM.PESO * CASE WHEN NVL(COMP.PERCENTUAL, 0) <> 0 THEN COMP.PERCENTUAL / 100 ELSE 1 END)\n"
        "                 PESO,\n"
        "               NOTA.DATA_EMISSAO,\n"
        "               EMP.SIF,\n"
        "               PROD.CODIGO_PRODUTO,\n"
        "               PED.SEQUENCIAL_PEDIDO,%2\n"
        "               MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_NOTA,\n"
        "               MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_NOTA,\n"
        "               MIN(CLI.ENDERECO) ENDERECO_DESTINO_NOTA\n"
        "          FROM VELDA_MAT.NOTA_SAIDA NOTA\n"
        "          JOIN VELDA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
        "          JOIN VELDA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
        "          JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
        "          JOIN VELDA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO\n"
        "          JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
        "          JOIN VELDA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN VELDA_VEN.COMPOSICAO_CERTIFICADO COMP ON COMP.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n"
        "         WHERE NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "           AND NOTA.SITUACAO IN ('G', 'I')\n"
        "         GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME,\n"
        "                  PROD.CODIGO_PRODUTO, EMP.CODIGO_EMPRESA, EMP.CIDADE, EMP.UF, EMP.ENDERECO,\n"
        "                  EMP.RAZAO_SOCIAL, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, NOTA.MARCA, ROM.NUMERO_LACRE,\n"
        "                  ROM.DATA_SAIDA, ROM.CODIGO_VEICULO, ROM.PLACA_VEICULO, NOTA.DATA_EMISSAO,\n"
        "                  NOTA.NOTA_SAIDA, PED.SEQUENCIAL_PEDIDO, COMP.DESCRICAO%3) X\n"
        " ORDER BY X.NOTAS, X.CODIGO_PRODUTO");
    // The observation goes into both the select list and the GROUP BY, as Oracle requires of a
    // column that is not aggregated. The window count adds the number of report lines of each
    // note.
    if (comObservacao)
        return sql.arg(QStringLiteral(",\n       COUNT(*) OVER (PARTITION BY X.NOTAS) QTDE_ITEM_NOTA"),
                       QStringLiteral("\n               PED.OBSERVACAO_CERTIFICADO,"),
                       QStringLiteral(", PED.OBSERVACAO_CERTIFICADO"));
    // Empty arguments are still needed, since they remove the three markers from the SQL.
    return sql.arg(QString(), QString(), QString());
}

// With norte set, a change of note ends the certificate and the report's own sender is used.
// Otherwise the rows run on across notes, and the typed transfer fields can replace sender and
// shipper. The rows of a note must be adjacent, or norte would close the same note more than once.
void ImprimeCertificadoTolmarPedido(TF_CertificadoInspecao& f, bool norte) {
    data::Query& q = *f.Q_Relatorio;
    textprint::TRDprint& rd = *f.RDprint2;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    auto valor = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    auto imp = [&rd](int linha, int coluna, const QString& texto, textprint::TFonte fonte = comp17) {
        rd.ImpF(linha, coluna, texto, fonte);
    };

    // R is the next free row, L the row of the last product printed, B the first row of the band.
    int R = kPrimeiraLinha, L = kPrimeiraLinha;
    const int B = kPrimeiraLinha;
    double peso = 0, quantidade = 0;

    q.First();
    // Kept from the first row, because the block runs after the cursor has moved on.
    const QString consignatario = campo("CONSIGNATARIO");
    QString remetente, embarcador;
    // Only the other variant's block reads these two, so for norte they stay empty. A sender equal
    // to the constant takes its name from the company table and a fixed shipper.
    if (!norte) {
        if (campo("REMETENTE") == QLatin1String(kRemetenteArravinda)) {
            remetente = RazaoSocialEmpresaArravinda();
            embarcador = QString::fromLatin1(kEmbarcadorArravinda);
        } else {
            remetente = campo("REMETENTE");
            embarcador = campo("EMBARCADOR");
        }
    }
    QString nota = campo("NOTAS");
    const QString empresa = f.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();

    // Prints rows 24 to 34 however full the band is. The note comes as an argument because at a
    // change of note the cursor is already on the next one. comEmpresa adds the company name at
    // column 30 of row 28.
    auto bloco = [&](const QString& notas, bool comEmpresa = false) {
        const bool transf = !norte && f.CheckBox2->Checked();
        imp(24, 22, notas);
        imp(24, 52, f.edSerie->Text());
        imp(24, 76, FormataPeso(peso));
        imp(24, norte ? 96 : 97, FormataQuantidade(quantidade));
        imp(24, 116, FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()));
        // Norte takes the row's sender; otherwise the typed one applies when the box is checked,
        // else the one settled before the loop.
        imp(26, 86, norte ? campo("REMETENTE") : transf ? f.edtRemetente->Text() : remetente);
        imp(27, 86, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        imp(28, 86, norte ? empresa : transf ? f.edtEmbarcador->Text() : embarcador);
        if (comEmpresa) imp(28, 30, empresa);
        imp(29, 29, campo("MEIO_TRANSPORTE"));
        imp(29, 86, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO"));
        imp(30, 30, FormataHoraLacre(f.edHoraLacre->Time()));
        imp(30, 86, campo("NUMERO_LACRE"));
        imp(31, 61, FormataVias(f.edVias->Value()));
        const QDate hoje = Hoje();
        imp(34, 76, FormataDia(hoje), normal);
        imp(34, 86, MesPorExtenso(hoje.month()), normal);
        imp(34, 126, FormataAno(hoje, true), normal);
    };
    // Closes a full page and starts the next. The block has to come before the reset, since it
    // prints the sums of the page being closed.
    auto quebra = [&](bool comEmpresa = false) {
        bloco(campo("NOTAS"), comEmpresa);
        R = B;
        // Goes beside the last product, on row 22 when products filled the band.
        imp(L, 124, QStringLiteral("CONTINUA..."));
        rd.Novapagina();
        peso = quantidade = 0;
    };

    while (!q.Eof()) {
        if (norte && campo("NOTAS") != nota) {
            // One certificate per note: the finished note closes its own page.
            bloco(rtl::FormatFloat(QStringLiteral("0"), nota.toDouble()));
            // With R back at the first row the full-band test below cannot fire too, so a note
            // that ends exactly on row 22 gives one page change, not two.
            R = B;
            rd.Novapagina();
            peso = quantidade = 0;
            nota = campo("NOTAS");
        }
        // Tested before printing, so twelve products stay on one page and only a thirteenth brings
        // the continuation.
        if (R - B == kLinhasBanda) quebra();
        imp(R, 9, campo("DESCRICAO"));
        imp(R, 76, FormataPeso(valor("PESO")));
        imp(R, 97, FormataQuantidade(valor("QUANTIDADE")));
        imp(R, 110, campo("NATUREZA_VOLUME"));
        quantidade = hostdb::decimal::add(quantidade, valor("QUANTIDADE"));
        peso = hostdb::decimal::add(peso, valor("PESO"));
        q.Next();
        // Must come before the increment, so that L keeps the row just used.
        L = R;
        ++R;
        VerificaDiversosPedido(f);
    }

    // A row of asterisks separates products from memo, and is drawn even without a memo if there
    // is room. A full band without a memo goes straight to the closing block. A full band with one
    // breaks first; R is then at the first row and the asterisks are left out, as they are for an
    // empty report.
    if (LinhasMemo(*f.Memo1) >= 1 || R - B < kLinhasBanda) {
        if (R - B == kLinhasBanda) quebra(norte);
        if (R != B) {
            imp(R, 9, QString(73, QLatin1Char('*')), normal);
            ++R;
        }
    }

    const QString memo = f.Memo1->Text();
    const int n = int(memo.trimmed().size());
    // Start positions count from 1, each piece taking 126 characters, so at most 378 are printed.
    // A memo of 200 characters gives rows of 126 and 74, and an empty one gives none.
    for (int inicio : {1, 127, 253}) {
        if (n < inicio) break;
        // The memo itself can cross pages: ten products end on row 20, asterisks take 21, the
        // first piece 22, and the second opens a new page on row 11.
        if (R - B == kLinhasBanda) quebra();
        imp(R, 9, RemoveCharCertificadoInspecao(f, memo.mid(inicio - 1, 126).trimmed()));
        ++R;
    }

    // Closes the last page; it also runs when the report had no rows.
    bloco(campo("NOTAS"));
}

void ImprimeCertificadoSanitarioPedidoTolmar(TF_CertificadoInspecao** formulario) {
    // False selects the continuous run, where a change of note does not start a new page.
    ImprimeCertificadoTolmarPedido(**formulario, false);
}
