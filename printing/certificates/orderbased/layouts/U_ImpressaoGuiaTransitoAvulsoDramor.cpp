/*
 * Prints the typed products, a closing row of asterisks and the observation, with the block of
 * totals and typed data at the foot of each page. R is the next row and R - B the number of rows
 * used on the page. The lambdas share R and the two sums by reference, so the order of printing
 * and resetting matters.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoAvulsoDramor.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/hostdb/Decimal.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/layouts/DramorAvulso.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeGuiaTransitoAvulsoDramor(TF_CertificadoInspecaoAvulsa** formulario) {
    TF_CertificadoInspecaoAvulsa& f = **formulario;
    textprint::TRDprint& rd = *f.RDprint1;
    data::Query& q = *f.Q_Certificado_Avulsa;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };

    const int B = 12;
    int R = B;
    double peso = 0, volume = 0;
    q.First();
    const dramoravulso::Digitados d = dramoravulso::Le(f);

    // Prints the sums as they stand at the call. Without cidade the city name is left out of the
    // date line.
    auto bloco = [&](bool cidade) {
        rd.ImpF(27, 18, f.Edit8->Text(), comp17);
        rd.ImpF(27, 58, f.Edit9->Text(), comp17);
        rd.ImpF(27, 76, FormataPeso(peso), comp17);
        rd.ImpF(27, 96, FormataQuantidade(volume, 9), comp17);
        rd.ImpF(27, 122, FormataGraus(f.Edit10->Text(), f.Edit11->Text()), comp17);
        rd.ImpF(29, 28, f.Edit12->Text(), comp17);
        rd.ImpF(29, 84, d.remetente, comp17);
        rd.ImpF(31, 28, QStringLiteral("CARIMBO OFICIAL"), comp17);
        rd.ImpF(31, 84, d.consignatario, comp17);
        rd.ImpF(32, 35, f.Edit14->Text(), comp17);
        rd.ImpF(32, 86, d.embarcador, comp17);
        rd.ImpF(34, 33, f.Edit3->Text(), comp17);
        rd.ImpF(34, 84, d.destino, comp17);
        rd.ImpF(35, 35, f.Edit5->Text(), comp17);
        rd.ImpF(35, 84, f.Edit6->Text() + QStringLiteral(" / ") + f.Edit14->Text(), comp17);
        rd.ImpF(37, 74, f.Edit7->Text(), comp17);
        if (cidade)
            rd.ImpF(39, 72, f.Q_Empresa->FieldByName(QStringLiteral("DESCRICAO_CIDADE"))->AsString(), comp17);
        const QDate hoje = Hoje();
        rd.ImpF(39, 98, FormataDia(hoje), normal);
        rd.ImpF(39, 110, MesPorExtenso(hoje.month()), normal);
        rd.ImpF(39, 128, FormataAno(hoje), normal);
    };
    // No "CONTINUA..." on this form.
    auto quebra = [&](bool cidade) {
        // The block must come before the reset, as it prints the finished page's sums; the next
        // page counts from zero.
        bloco(cidade);
        R = B;
        rd.Novapagina();
        peso = volume = 0;
    };

    while (!q.Eof()) {
        // Tested before a product is printed, so exactly 15 products, rows 12 to 26, fill the page
        // without a break here.
        if (R - B == 15) quebra(true);
        rd.ImpF(R, 5, campo("DESCRICAO")->AsString(), comp17);
        rd.ImpF(R, 76, FormataPeso(campo("PESO")->AsFloat()), comp17);
        rd.ImpF(R, 96, FormataQuantidade(campo("VOLUME")->AsFloat(), 9), comp17);
        rd.ImpF(R, 115, campo("NATUREZA")->AsString(), comp17);
        volume = hostdb::decimal::add(volume, campo("VOLUME")->AsFloat());
        peso = hostdb::decimal::add(peso, campo("PESO")->AsFloat());
        q.Next();
        ++R;
    }
    if (LinhasMemo(*f.Memo1) > 0 || R - B < 15) {
        // A full page is left only when the memo has lines; the asterisks are then skipped, since
        // the new page has no product above them.
        if (R - B == 15) quebra(false);
        if (R != B) {
            rd.ImpF(R, 5, RepeteCaractere(QLatin1Char('*'), 74), normal);
            ++R;
        }
    }
    QString O = dramoravulso::Observacao(f);
    if (!O.isEmpty()) O = QStringLiteral("OBS:") + O;
    if (R - B < 14) {
        // Runs until the text is used up and row 25 is reached. After 3 products the asterisks
        // take row 15 and the observation rows 16 to 25; longer text goes on from row 12 of a new
        // page.
        while (!O.isEmpty() || R - B <= 13) {
            if (R - B == 14) quebra(true);
            rd.ImpF(R, 5, dramoravulso::LinhaObservacao(f, O), comp17);
            ++R;
        }
    }
    bloco(true);
}
