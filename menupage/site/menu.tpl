<!-- The site's navigation menu. quillon writes the blocks below; the text
     outside them is ignored. Placeholders: {link}, {label}, {menulink},
     {level} (the nesting depth as one digit). The style sheet menu.css marks
     the selected entry and the open branches. quillon's header names no
     character set: the meta element declares the one of menu.dat's labels,
     UTF-8, within the page's first bytes, where browsers look for it. -->
<template name="menu.top">
<meta charset="utf-8">
<link rel="stylesheet" href="/menu.css">
<nav class="menu">
<ul class="level0">
</template>

<template name="menu.link.selected">
<a class="selected" href="{link}">{label}</a>
</template>

<template name="menu.link.unselected">
<a href="{link}">{label}</a>
</template>

<template name="menu.branch.top">
<li class="open">{menulink}<ul class="level{level}">
</template>

<template name="menu.branch.bottom">
</ul></li>
</template>

<template name="menu.leaf">
<li>{menulink}</li>
</template>

<template name="menu.bottom">
</ul>
</nav>
</template>
