#pragma once
// The text form of a report's template, as layouts are stored in the database: the page set-up, the
// bands with their labels, data fields, memos, system data, lines, bar codes and images, and the
// sub-reports, each data element naming its pipeline. It holds no code: a template edited by a user
// can only place these elements.
//
//   REPORT Name="NOTA" Title="Nota" Pipeline="RBpp_NotaFiscal"
//   PAGE Width=180 Height=180 Left=5 Top=5 Right=5 Bottom=5
//   BAND Kind=Detail Height=170
//   LABEL Name="lblNumero" Left=120 Top=4 Width=20 Height=5 Caption="Nro." Bold=1
//   DBTEXT Name="dbNumero" Left=140 Top=4 Width=30 Height=5 Field="NUMERO_DOCUMENTO"
//   SUBREPORT Name="subItens" Pipeline="RBpp_ItemNota"
//   SUBBAND Kind=Detail Height=5
//   DBTEXT Name="dbDescricao" Left=0 Top=0 Width=90 Height=5 Field="DESCRICAO"
//   ENDSUBREPORT
//
// One statement per line, attributes as Name=value; a text value is quoted, a quote inside doubled,
// "\n" a line break and "\\" a backslash. Blank lines and lines starting with "#" are skipped.

#include <QString>
#include <map>

namespace report {

class Report;
class Pipeline;

// The report as template text.
QString SalvaTemplate(const Report& relatorio);

// Replaces the report's page set-up, name, title, bands and sub-reports with those of the text. Each
// pipeline the text names is looked up in pipelines; the report's own pipeline when it names one.
// Raises rtl::Exception naming the line for a statement, attribute or pipeline it does not know.
void CarregaTemplate(Report& relatorio, const QString& texto, const std::map<QString, Pipeline*>& pipelines);

}  // namespace report
