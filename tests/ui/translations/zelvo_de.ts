<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small German catalogue for the tests: a form's label, a value-set label and a plural text. -->
<TS version="2.1" language="de_DE">
<context>
    <name>ValueSets</name>
    <message>
        <source>To do</source>
        <translation>Zu erledigen</translation>
    </message>
</context>
<context>
    <name>zelvo::TaskForm</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>zelvo::CompaniesScreen</name>
    <message numerus="yes">
        <source>%n product(s)</source>
        <translation>
            <numerusform>%n Produkt</numerusform>
            <numerusform>%n Produkte</numerusform>
        </translation>
    </message>
</context>
</TS>
